// The headword list's arithmetic: scrolling, keys, the thumb and the wheel,
// each against the rule it follows, with lists of a few items up to the
// largest the format allows.
#include "app/core/HeadListModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexvra {
namespace {

using M = HeadListModel;

// A cursor row counts from the top row, so the cursor's item is top + cursor: top 20 with row 3 is
// item 23. Some cases pass a negative row, or one past the visible rows, to start with that item
// out of view.
HeadListModel List(int32_t items, int32_t visible, int32_t top = 0, int32_t cursor = 0) {
  HeadListModel list(items);
  list.SetVisibleRows(visible);
  list.SetTopRow(top);
  list.SetCursorRow(cursor);
  return list;
}

// `position` matters for the two thumb codes, on a scale of 0 to 1000; the other cases pass 0.
// `thumbMode` tells where the thumb goes next: pinned to an end after a jump or drag to that end,
// else following the top row.
struct ScrollCase {
  const char* name;
  int32_t items, visible, top, cursor;
  int code, position;
  int32_t wantTop, wantCursor;
  bool changed;
  int thumbMode;
};

TEST(HeadListModel, Scroll) {
  // The top row may go as far as items - 1, which leaves the last item alone in view. A page is
  // visible - 1 rows, so one row of the old page stays: from 20 with 10 rows, 29 or 11. In a long
  // list a thumb step is a whole number of items: 65799 / 1000 = 65, and 500 * 65 = 32500, not the
  // 32899 of exact scaling.
  const ScrollCase cases[] = {
      {"line up", 100, 10, 5, 3, M::kLineUp, 0, 4, 3, true, M::kThumbFollow},
      {"line up at the top", 100, 10, 0, 3, M::kLineUp, 0, 0, 3, false, M::kThumbFollow},
      {"line down", 100, 10, 5, 3, M::kLineDown, 0, 6, 3, true, M::kThumbFollow},
      {"line down at the last item", 100, 10, 99, 0, M::kLineDown, 0, 99, 0, false,
       M::kThumbFollow},
      {"page up", 100, 10, 20, 2, M::kPageUp, 0, 11, 2, true, M::kThumbFollow},
      {"page up stops at 0", 100, 10, 4, 2, M::kPageUp, 0, 0, 2, true, M::kThumbFollow},
      {"page down", 100, 10, 20, 2, M::kPageDown, 0, 29, 2, true, M::kThumbFollow},
      {"page down stops at the last item", 100, 10, 95, 0, M::kPageDown, 0, 99, 0, true,
       M::kThumbFollow},
      {"cursor below the last item goes to row 0", 100, 10, 88, 9, M::kPageDown, 0, 97, 0, true,
       M::kThumbFollow},
      {"cursor out of view goes to row 0", 100, 10, 20, -3, M::kLineDown, 0, 21, 0, true,
       M::kThumbFollow},
      {"thumb at 0", 100, 10, 50, 1, M::kThumbTrack, 0, 0, 1, true, M::kThumbTop},
      {"thumb at 1000", 100, 10, 50, 1, M::kThumbPosition, 1000, 99, 0, true, M::kThumbBottom},
      {"thumb at 500 of 1001 items", 1001, 10, 0, 0, M::kThumbTrack, 500, 500, 0, true,
       M::kThumbFollow},
      {"thumb at 500 of 65800 items", 65800, 10, 0, 0, M::kThumbTrack, 500, 32500, 0, true,
       M::kThumbFollow},
      {"top", 100, 10, 50, 4, M::kScrollTop, 0, 0, 0, true, M::kThumbTop},
      {"bottom", 100, 10, 50, 4, M::kScrollBottom, 0, 99, 0, true, M::kThumbBottom},
      {"unknown code", 100, 10, 50, 4, 8, 0, 50, 4, false, M::kThumbFollow},
      {"empty list", 0, 10, 0, 0, M::kLineDown, 0, 0, 0, false, M::kThumbFollow},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadListModel list = List(c.items, c.visible, c.top, c.cursor);
    const M::ScrollResult result = list.Scroll(c.code, c.position);
    EXPECT_EQ(list.TopRow(), c.wantTop);
    EXPECT_EQ(list.CursorRow(), c.wantCursor);
    // Expected true just where the top row moves: a scroll already at its limit, an unknown code
    // and an empty list give false.
    EXPECT_EQ(result.changed, c.changed);
    EXPECT_EQ(result.thumbMode, c.thumbMode);
  }
}

struct KeyCase {
  const char* name;
  int32_t items, visible, top, cursor;
  std::vector<M::Key> keys;
  int32_t wantTop, wantCursor;
};

TEST(HeadListModel, Keys) {
  using K = M::Key;
  // Page keys move the top by visible - 1: 0 + 19 = 19, 40 - 19 = 21. An out-of-view cursor item
  // is first brought to the nearer edge, then the key acts. Top 30 with row -5 is item 25: top
  // becomes 25 and Down gives row 1. Top 10 with row 25 is item 35: top 16 shows it on row 19 and
  // Up gives row 18.
  const KeyCase cases[] = {
      {"down on the last visible row scrolls", 100, 20, 0, 19, {K::Down}, 1, 19},
      {"down moves the cursor", 100, 20, 0, 3, {K::Down}, 0, 4},
      {"down on the last item does nothing", 100, 20, 95, 4, {K::Down}, 95, 4},
      {"up on row 0 at the top does nothing", 100, 20, 0, 0, {K::Up}, 0, 0},
      {"up on row 0 scrolls", 100, 20, 10, 0, {K::Up}, 9, 0},
      {"up moves the cursor", 100, 20, 10, 5, {K::Up, K::Up}, 10, 3},
      {"end shows the last item alone on row 0", 100, 20, 10, 5, {K::End}, 99, 0},
      {"home", 100, 20, 50, 5, {K::Home}, 0, 0},
      {"page down puts the cursor on row 0", 100, 20, 0, 7, {K::PageDown}, 19, 0},
      {"page up puts the cursor on row 0", 100, 20, 40, 7, {K::PageUp}, 21, 0},
      {"a short list ends at its last item", 3, 20, 0, 0, {K::Down, K::Down, K::Down}, 0, 2},
      // The wheel leaves the cursor on its item, out of view: a key moves
      // from that item.
      {"down from a cursor above the view", 100, 20, 30, -5, {K::Down}, 25, 1},
      {"up from a cursor below the view", 100, 20, 10, 25, {K::Up}, 16, 18},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadListModel list = List(c.items, c.visible, c.top, c.cursor);
    for (K key : c.keys) list.PressKey(key);
    EXPECT_EQ(list.TopRow(), c.wantTop);
    EXPECT_EQ(list.CursorRow(), c.wantCursor);
  }
}

TEST(HeadListModel, ThumbFollowsTheTopRow) {
  // The inverse of the drag, with the same whole step: 32500 / 65 = 500. A pinned mode ignores the
  // top row, and a single item, which leaves no range to divide by, gives 0.
  struct Case {
    int32_t items, top;
    int mode, want;
  } cases[] = {
      {100, 50, M::kThumbTop, 0},
      {100, 50, M::kThumbBottom, 1000},
      {1, 0, M::kThumbFollow, 0},
      {101, 50, M::kThumbFollow, 500},
      {1001, 1000, M::kThumbFollow, 1000},
      {65800, 32500, M::kThumbFollow, 500},
      {65800, 65799, M::kThumbFollow, 1000},  // 65799 / 65 is past the scale: clamped
      {40000, 39999, M::kThumbFollow, 1000},
  };
  for (const Case& c : cases) {
    const HeadListModel list = List(c.items, 10, c.top);
    EXPECT_EQ(list.ThumbPosition(c.mode), c.want) << c.items << " items, top " << c.top;
  }
}

TEST(HeadListModel, RowsAndWheel) {
  HeadListModel list = List(5, 10);
  EXPECT_EQ(list.RowAt(0, 18), 0);
  EXPECT_EQ(list.RowAt(37, 18), 2);
  // 500 / 18 is 27, held to visible - 1 = 9 although the list has just 5 items: the result is a
  // row, and may have no item under it.
  EXPECT_EQ(list.RowAt(500, 18), 9);  // below the last row: the last row
  EXPECT_EQ(list.RowAt(-1, 18), -1);

  list.SetCursorRow(2);
  EXPECT_FALSE(list.Wheel(-1));
  EXPECT_TRUE(list.Wheel(+1));
  // More turns than the list has items: the top stops at 4, the last item.
  for (int i = 0; i < 10; ++i) list.Wheel(+1);
  EXPECT_EQ(list.TopRow(), 4);
  // The cursor stays on item 2, which is now above the view.
  EXPECT_EQ(list.CursorRow(), -2);
  EXPECT_EQ(list.CursorPosition(), 2);
  EXPECT_TRUE(list.Wheel(-1));
  EXPECT_EQ(list.TopRow(), 3);
  // The top went back from 4 to 3, so the cursor row must have gone from -2 to -1 to stay on item
  // 2.
  EXPECT_EQ(list.CursorPosition(), 2);
}

}  // namespace
}  // namespace lexvra

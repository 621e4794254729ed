// The headword list's arithmetic, without any window: which list position
// each row shows, how scrolling, keys and clicks move the top row and the
// cursor row, and where the scroll thumb sits on its 0..1000 scale. The
// browse session (BrowseSession.h) holds it; the list widget
// (app/CHeadView.h) paints it and hands the focus around.
#pragma once

#include <cstdint>

namespace lexvra {

class HeadListModel {
 public:
  // The scroll thumb's scale.
  static constexpr int kThumbRange = 1000;
  // Above this many items the thumb arithmetic divides first, so that the
  // products stay small.
  static constexpr int32_t kLargeList = 40000;

  // Thumb modes: follow the top row, or pin the thumb to an end.
  static constexpr int kThumbFollow = -1;
  static constexpr int kThumbTop = 6;
  static constexpr int kThumbBottom = 7;

  // Scroll codes (those of a vertical scroll bar).
  enum ScrollCode {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kScrollTop = 6,
    kScrollBottom = 7,
  };

  enum class Key { Up, Down, PageUp, PageDown, Home, End };

  explicit HeadListModel(int32_t itemCount = 0) : m_itemCount(itemCount) {}

  int32_t TopRow() const { return m_topRow; }
  int32_t CursorRow() const { return m_cursorRow; }
  int32_t ItemCount() const { return m_itemCount; }
  bool AllEntries() const { return m_allEntries; }
  int32_t VisibleRows() const { return m_visibleRows; }
  // The list position under the cursor.
  int32_t CursorPosition() const { return m_topRow + m_cursorRow; }

  // Set by the browse session after a search; the list repaints after.
  void SetTopRow(int32_t row) { m_topRow = row; }
  void SetCursorRow(int32_t row) { m_cursorRow = row; }
  void SetItemCount(int32_t count) { m_itemCount = count; }
  void SetAllEntries(bool all) { m_allEntries = all; }
  // Client height / row height, worked out at every paint and resize.
  void SetVisibleRows(int32_t rows) { m_visibleRows = rows < 0 ? 0 : rows; }

  struct ScrollResult {
    bool changed = false;          // the top row moved
    int thumbMode = kThumbFollow;  // for ThumbPosition
  };
  // One scroll request. The top row stays within 0 .. item count - 1;
  // Top and Bottom also put the cursor on row 0. After a change, a cursor
  // below the last item or out of view goes back to row 0. Unknown codes do
  // nothing.
  ScrollResult Scroll(int code, int thumbPosition = 0);

  struct KeyResult {
    bool moved = false;  // top row or cursor row changed
    int thumbMode = kThumbFollow;
  };
  // A navigation key: Page Up, Page Down, Home and End scroll and put the
  // cursor on row 0; Up and Down move the cursor, scrolling at the edges of
  // the view; Down on the last item does nothing. A cursor out of view is
  // brought back into it first.
  KeyResult PressKey(Key key);

  // Where the thumb goes: mode 6 at 0, mode 7 at 1000, otherwise in
  // proportion to the top row, clamped to 0..1000.
  int ThumbPosition(int mode) const;

  // The row under y (at most the last visible row), or -1 above the list.
  int32_t RowAt(int y, int rowHeight) const;

  // One wheel step: +1 moves the top row down one item, -1 up one, within
  // 0 .. item count - 1. The cursor stays on its item, so its row may leave
  // the view (below 0 or past the last visible row); the next key brings it
  // back. True when it moved.
  bool Wheel(int direction);

 private:
  int32_t LastTop() const { return m_itemCount > 0 ? m_itemCount - 1 : 0; }
  void KeepCursorOnItems();
  // A cursor out of view: the rows move so that it is on the first or the
  // last visible row, whichever is nearer.
  void BringCursorIntoView();

  int32_t m_topRow = 0;
  int32_t m_cursorRow = 0;
  int32_t m_itemCount;
  bool m_allEntries = true;
  int32_t m_visibleRows = 0;
};

}  // namespace lexvra

/*
 * Keeps a list position as the sum of a top row and a cursor row, and moves the two for scroll
 * requests, keys and wheel steps. PressKey builds on Scroll, which puts a stray cursor back on row
 * 0, while Wheel lets the cursor leave the view. The visible row count must be set before paging
 * or keys, as both measure by it.
 */
#include "app/core/HeadListModel.h"

#include <algorithm>

namespace lexvra {

HeadListModel::ScrollResult HeadListModel::Scroll(int code, int thumbPosition) {
  ScrollResult result;
  const int32_t last = LastTop();
  // One row stays in view across a page: 20 visible rows move the top by 19.
  const int32_t page = m_visibleRows - 1;
  int32_t top = m_topRow;
  switch (code) {
    case kLineUp:
      if (top > 0) --top;
      break;
    case kLineDown:
      if (top < last) ++top;
      break;
    case kPageUp:
      top = std::max<int32_t>(0, top - page);
      break;
    case kPageDown:
      top = std::min<int32_t>(last, top + page);
      break;
    case kThumbPosition:
    case kThumbTrack:
      if (thumbPosition <= 0) {
        top = 0;
        result.thumbMode = kThumbTop;
      } else if (thumbPosition >= kThumbRange) {
        top = last;
        result.thumbMode = kThumbBottom;
      } else if (m_itemCount > kLargeList) {
        // Divided first: (count - 1) * position would overflow 32 bits
        // for the largest lists.
        top = (m_itemCount - 1) / kThumbRange * thumbPosition;
      } else {
        // At most 39999 * 999 here, which fits 32 bits. With 501 items, position 250 gives 500 *
        // 250 / 1000 = 125.
        top = (m_itemCount - 1) * thumbPosition / kThumbRange;
      }
      top = std::clamp<int32_t>(top, 0, last);
      break;
    case kScrollTop:
      top = 0;
      m_cursorRow = 0;
      result.thumbMode = kThumbTop;
      break;
    case kScrollBottom:
      top = last;
      m_cursorRow = 0;
      result.thumbMode = kThumbBottom;
      break;
    default:
      return result;
  }
  // Compares the top row alone: kScrollTop on a list already at the top may move the cursor and
  // still report no change.
  result.changed = top != m_topRow;
  m_topRow = top;
  KeepCursorOnItems();
  return result;
}

// Must run after m_topRow is set, since it counts the items from the new top: with 10 items and
// top 8, cursor row 3 has no item and becomes 0.
void HeadListModel::KeepCursorOnItems() {
  // A cursor the wheel left out of view comes back to the first row too.
  if (m_cursorRow > m_itemCount - m_topRow - 1 || m_cursorRow < 0 ||
      (m_visibleRows > 0 && m_cursorRow >= m_visibleRows)) {
    m_cursorRow = 0;
  }
}

// The sum of the two rows stays the same. Top 5 with cursor -2 becomes top 3, cursor 0; with 10
// visible rows, top 0 with cursor 12 becomes top 3, cursor 9.
void HeadListModel::BringCursorIntoView() {
  const int32_t position = CursorPosition();
  if (position < 0 || position >= m_itemCount || m_visibleRows <= 0) return;
  if (m_cursorRow < 0) {
    m_topRow = position;
    m_cursorRow = 0;
  } else if (m_cursorRow >= m_visibleRows) {
    m_cursorRow = m_visibleRows - 1;
    m_topRow = position - m_cursorRow;
  }
}

HeadListModel::KeyResult HeadListModel::PressKey(Key key) {
  KeyResult result;
  // Saved before the cursor is brought into view, so that this shift counts as a move too.
  const int32_t top = m_topRow;
  const int32_t cursor = m_cursorRow;
  // A key moves from the item the cursor is on, wherever the wheel took
  // the rows.
  BringCursorIntoView();
  switch (key) {
    case Key::PageUp:
      Scroll(kPageUp);
      m_cursorRow = 0;
      break;
    case Key::PageDown:
      Scroll(kPageDown);
      m_cursorRow = 0;
      break;
    case Key::Home:
      result.thumbMode = Scroll(kScrollTop).thumbMode;
      break;
    case Key::End:
      result.thumbMode = Scroll(kScrollBottom).thumbMode;
      break;
    case Key::Up:
      if (m_cursorRow == 0) {
        Scroll(kLineUp);
      } else {
        --m_cursorRow;
      }
      break;
    case Key::Down:
      if (m_cursorRow >= m_itemCount - m_topRow - 1) break;  // on the last item
      if (m_cursorRow >= m_visibleRows - 1) {
        Scroll(kLineDown);
      } else {
        ++m_cursorRow;
      }
      break;
  }
  result.moved = top != m_topRow || cursor != m_cursorRow;
  return result;
}

// The inverse of the thumb cases in Scroll, with the same split at kLargeList: for 60001 items,
// top 30000 / 60 gives 500.
int HeadListModel::ThumbPosition(int mode) const {
  int64_t position = 0;
  if (mode == kThumbTop) {
    position = 0;
  } else if (mode == kThumbBottom) {
    position = kThumbRange;
  } else if (m_itemCount < 2) {
    position = 0;
  } else if (m_itemCount > kLargeList) {
    position = m_topRow / ((m_itemCount - 1) / kThumbRange);
  } else {
    position = int64_t(m_topRow) * kThumbRange / (m_itemCount - 1);
  }
  // Dividing first rounds the step down, so the result can pass the end: 41999 items give 41998 /
  // 41 = 1024, clamped to 1000.
  return static_cast<int>(std::clamp<int64_t>(position, 0, kThumbRange));
}

// The item count plays no part, so the row may lie below the last item.
int32_t HeadListModel::RowAt(int y, int rowHeight) const {
  if (y < 0 || rowHeight <= 0) return -1;
  const int32_t row = y / rowHeight;
  return std::min<int32_t>(row, std::max<int32_t>(0, m_visibleRows - 1));
}

bool HeadListModel::Wheel(int direction) {
  // The rows move under the cursor, which stays on its item.
  if (direction > 0 && m_topRow < LastTop()) {
    ++m_topRow;
    --m_cursorRow;
    return true;
  }
  if (direction < 0 && m_topRow > 0) {
    --m_topRow;
    ++m_cursorRow;
    return true;
  }
  return false;
}

}  // namespace lexvra

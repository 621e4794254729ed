// LayOutControls: where every control of the main window sits, in client
// pixels, for a client area of a given size. The tool buttons keep fixed
// places; the search bar's edits grow with the width (the controls after
// them move along); the logo, the pane area, the count text and the
// progress bar follow the right and bottom edges. Platform-free.
#pragma once

#include <array>

namespace lexvra {

struct ControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

inline bool operator==(const ControlRect& a, const ControlRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

struct LayoutInput {
  int clientWidth = 0;
  int clientHeight = 0;
  int textSizeButtonHeight = 32;  // the text size button's height (32 once laid out)
  int paneTop = 0;                // the placeholder's top edge, fixed at start-up
  int countTextHeight = 0;        // the count text's own height
};

// The main window's minimum size (outer tracking size).
constexpr int kMainMinimumWidth = 400;
constexpr int kMainMinimumHeight = 190;

// The search bar's edits: as wide as half the room the second row leaves,
// within these widths.
constexpr int kSearchEditMinimumWidth = 110;
constexpr int kSearchEditMaximumWidth = 320;

// The placed controls, by control number (Commands.h; the pane area under
// the placeholder's number).
class ControlLayout {
 public:
  static constexpr int kCount = 23;
  struct Item {
    int control;
    ControlRect rect;
  };

  // The rectangle of control, or null for a number the layout does not place.
  const ControlRect* Find(int control) const;
  const std::array<Item, kCount>& Items() const { return m_items; }
  // Whether the logo is shown: a window too narrow for it beside the last
  // tool buttons (History, star, word lists) hides it.
  bool LogoShown() const { return m_logoShown; }

 private:
  friend ControlLayout LayOutControls(const LayoutInput& in);
  std::array<Item, kCount> m_items{};
  bool m_logoShown = true;
};

ControlLayout LayOutControls(const LayoutInput& in);

}  // namespace lexvra

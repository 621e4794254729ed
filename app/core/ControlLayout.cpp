#include "app/core/ControlLayout.h"

#include "app/core/Commands.h"

#include <algorithm>

namespace lexvra {

const ControlRect* ControlLayout::Find(int control) const {
  for (const Item& item : m_items)
    if (item.control == control) return &item.rect;
  return nullptr;
}

ControlLayout LayOutControls(const LayoutInput& in) {
  const int w = in.clientWidth, h = in.clientHeight;
  const int paneBottom = h - in.textSizeButtonHeight + 10;
  ControlLayout out;
  out.m_items = {{
      // Pane area (the splitter), under the placeholder's number.
      {ctl::kPlaceholder,
       {11, in.paneTop, std::max(0, w - 22), std::max(0, paneBottom - in.paneTop)}},
      // Tool buttons, first row.
      {cmd::kBack, {6, 5, 32, 32}},
      {cmd::kCopyPrint, {38, 5, 32, 32}},
      {cmd::kOptions, {70, 5, 32, 32}},
      {cmd::kTextSize, {102, 5, 32, 32}},
      {cmd::kAbout, {158, 5, 32, 32}},
      {cmd::kGames, {190, 5, 32, 32}},
      {cmd::kHelp, {222, 5, 32, 32}},
      {cmd::kHistory, {262, 5, 32, 32}},
      {cmd::kStar, {294, 5, 32, 32}},
      {cmd::kWordLists, {326, 5, 32, 32}},
      {ctl::kLogo, {w - 133, 4, 129, 35}},
      // Search bar, second row; only one of the two mode buttons is shown.
      {cmd::kFullTextMode, {6, 39, 32, 32}},
      {cmd::kHeadwordMode, {6, 39, 32, 32}},
      {ctl::kSearchEdit, {40, 44, 110, 21}},  // search text / term A
      {cmd::kOperator, {154, 40, 60, 30}},
      {ctl::kTermBEdit, {220, 44, 110, 21}},
      {cmd::kSearch, {334, 39, 32, 32}},
      // Count text and, in its place during a search, the progress bar.
      {ctl::kCountText, {35, h - 5 - in.countTextHeight, 200, in.countTextHeight}},
      {ctl::kProgressBar, {35, h - 20, 50, 16}},
  }};
  // The logo needs the room right of the word-list button.
  const ControlRect* lists = out.Find(cmd::kWordLists);
  const ControlRect* logo = out.Find(ctl::kLogo);
  out.m_logoShown = logo->left >= lists->right() + 4;
  return out;
}

}  // namespace lexvra

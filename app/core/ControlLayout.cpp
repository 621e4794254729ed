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
  // The second row: mode button, edit, operator, edit, search button; the
  // room left beyond the fixed parts and the right margin goes to the edits.
  const int edit = std::clamp((w - 157) / 2, kSearchEditMinimumWidth, kSearchEditMaximumWidth);
  const int op = 40 + edit + 4;
  const int termB = op + 60 + 6;
  const int search = termB + edit + 4;
  ControlLayout out;
  out.m_items = {{
      // Pane area (the splitter), under the placeholder's number.
      {ctl::kPlaceholder,
       {11, in.paneTop, std::max(0, w - 22), std::max(0, paneBottom - in.paneTop)}},
      // Tool buttons, first row: Back and Forward, then the others.
      {cmd::kBack, {6, 5, 32, 32}},
      {cmd::kForward, {38, 5, 32, 32}},
      {cmd::kCopyPrint, {70, 5, 32, 32}},
      {cmd::kOptions, {102, 5, 32, 32}},
      {cmd::kTextSize, {134, 5, 32, 32}},
      {cmd::kAbout, {170, 5, 32, 32}},
      {cmd::kGames, {202, 5, 32, 32}},
      {cmd::kHelp, {234, 5, 32, 32}},
      {cmd::kHistory, {274, 5, 32, 32}},
      {cmd::kStar, {306, 5, 32, 32}},
      {cmd::kWordLists, {338, 5, 32, 32}},
      {ctl::kLogo, {w - 133, 4, 129, 35}},
      // Search bar, second row; only one of the two mode buttons is shown.
      {cmd::kFullTextMode, {6, 39, 32, 32}},
      {cmd::kHeadwordMode, {6, 39, 32, 32}},
      {ctl::kSearchEdit, {40, 44, edit, 21}},  // search text / term A
      {cmd::kOperator, {op, 40, 60, 30}},
      {ctl::kTermBEdit, {termB, 44, edit, 21}},
      {cmd::kSearch, {search, 39, 32, 32}},
      // Count text and, in its place during a search, the progress bar, and
      // while finding in the entry the find bar (its edit and what it found).
      {ctl::kCountText, {35, h - 5 - in.countTextHeight, 200, in.countTextHeight}},
      {ctl::kProgressBar, {35, h - 20, 50, 16}},
      {ctl::kFindEdit, {35, h - 21, 150, 20}},
      {ctl::kFindStatus, {191, h - 19, 100, 16}},
  }};
  // The logo needs the room right of the word-list button.
  const ControlRect* lists = out.Find(cmd::kWordLists);
  const ControlRect* logo = out.Find(ctl::kLogo);
  out.m_logoShown = logo->left >= lists->right() + 4;
  return out;
}

}  // namespace lexvra

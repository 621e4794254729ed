#include "app/core/ControlLayout.h"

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
      {1008, {11, in.paneTop, std::max(0, w - 22), std::max(0, paneBottom - in.paneTop)}},
      // Tool buttons, first row.
      {1011, {6, 5, 32, 32}},         // Back
      {1009, {38, 5, 32, 32}},        // Copy / Print
      {3, {70, 5, 32, 32}},           // Options
      {1021, {102, 5, 32, 32}},       // text size
      {1025, {158, 5, 32, 32}},       // About
      {1024, {190, 5, 32, 32}},       // Games
      {1022, {222, 5, 32, 32}},       // Help
      {1049, {w - 133, 4, 129, 35}},  // logo
      // Search bar, second row; only one of the two mode buttons is shown.
      {1057, {6, 39, 32, 32}},
      {1056, {6, 39, 32, 32}},
      {1033, {40, 44, 110, 21}},   // search text / term A
      {1062, {154, 40, 60, 30}},   // operator
      {1034, {220, 44, 110, 21}},  // term B
      {1038, {334, 39, 32, 32}},   // search
      // Count text and, in its place during a search, the progress bar.
      {1044, {35, h - 5 - in.countTextHeight, 200, in.countTextHeight}},
      {1013, {35, h - 20, 50, 16}},
  }};
  return out;
}

}  // namespace lexvra

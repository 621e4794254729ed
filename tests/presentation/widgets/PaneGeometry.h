// Where the entry pane draws a piece of its text, found with the walker that
// drawing and clicks use, for tests that click on it.
#pragma once

#include "presentation/DisplayWalker.h"
#include "presentation/widgets/CHeadView2.h"

#include <string>

namespace lexvra::testing {

// The x of the element that starts `skip` bytes into `needle` on `line`,
// plus one pixel; -1 when it is not there.
inline int XOf(const CHeadView2& pane, int line, const std::string& needle, std::size_t skip = 0) {
  const std::string& text = pane.DisplayTextShown();
  const std::size_t at = text.find(needle, pane.Lines()[line].start) + skip;
  LineWalker walker(text.data(), text.size(), pane.Lines(), line,
                    pane.IsLargeText() ? TextSize::Large : TextSize::Normal);
  WalkStep step;
  while (walker.Next(&step)) {
    if (step.element.offset == at) return step.x + 1;
  }
  return -1;
}

// The line of the pane on which `needle` starts; -1 when it is not shown.
inline int LineOf(const CHeadView2& pane, const std::string& needle) {
  const std::size_t at = pane.DisplayTextShown().find(needle);
  const auto& lines = pane.Lines();
  for (int i = 0; i + 1 < static_cast<int>(lines.size()); ++i) {
    if (at >= lines[i].start && at < lines[i + 1].start) return i;
  }
  return -1;
}

}  // namespace lexvra::testing

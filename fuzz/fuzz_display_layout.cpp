// Arbitrary bytes as entry text: ToDisplayText, LayoutEntry at a width and
// text size taken from the first two bytes, then every line walked as
// drawing walks it and clicked at several places, and the terminal
// rendering. Checks the layout's invariants; the sanitizers check every
// access.
#include "presentation/ClickMap.h"
#include "presentation/Diagnostics.h"
#include "presentation/DisplayText.h"
#include "presentation/Layout.h"
#include "presentation/TerminalText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace lexvra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = 100 + data[0] * 3;
  const TextSize textSize = (data[1] & 1) ? TextSize::Large : TextSize::Normal;
  const int maxLines = (data[1] & 2) ? 40 : kMaxEntryLines;
  const char* text = reinterpret_cast<const char*>(data + 2);
  const std::size_t length = size - 2;

  DiagnosticList diagnostics;
  const std::string display = ToDisplayText(text, length, &diagnostics);
  std::vector<LineRecord> lines;
  int firstHit = -1;
  const int count =
      LayoutEntry(display, width, textSize, maxLines, &lines, &firstHit, &diagnostics);
  if (count < 1 || count > maxLines || lines.size() != static_cast<std::size_t>(count) + 1) {
    std::abort();
  }
  if (lines[count].start > display.size() || firstHit >= count) std::abort();
  for (int line = 0; line < count; ++line) {
    if (lines[line].start > lines[line + 1].start) std::abort();
    LineWalker walker(display.data(), display.size(), lines, line, textSize);
    WalkStep step;
    int pen = walker.PenStart();
    while (walker.Next(&step)) {
      if (step.x != pen) std::abort();
      pen = step.x + step.width;
    }
    for (int x : {0, 7, 8, 31, 79, 150, 400, 2000, pen - 1}) {
      const ClickOutcome outcome =
          ResolveClick(display.data(), display.size(), lines, line, textSize, x, 1000);
      if (outcome.action == ClickAction::ShowEntry &&
          (outcome.number <= 0 || outcome.number >= 1000)) {
        std::abort();
      }
    }
  }
  TerminalOptions options;
  options.width = 40 + data[0] % 60;
  options.colour = data[1] & 4;
  const std::string terminal = EntryToTerminalText(text, length, options, &diagnostics);
  if (terminal.empty() || terminal.back() != '\n') std::abort();
  return 0;
}

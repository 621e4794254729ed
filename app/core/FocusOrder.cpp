/*
 * Finds the next focus stop by walking a fixed table as a circle from the current control, passing
 * over stops of the other search mode and those the caller's usable test refuses.
 */
#include "app/core/FocusOrder.h"

#include "app/core/Commands.h"

#include <iterator>

namespace lexvra {
namespace {

struct Stop {
  int control;
  enum Mode { Both, Headword, FullText } mode;
};

// The row order is the Tab order. Each mode button is a stop only in the mode it leads away from,
// so one of the pair takes part at a time.
const Stop kOrder[] = {
    {cmd::kBack, Stop::Both},
    {cmd::kForward, Stop::Both},
    {cmd::kCopyPrint, Stop::Both},
    {cmd::kOptions, Stop::Both},
    {cmd::kTextSize, Stop::Both},
    {cmd::kAbout, Stop::Both},
    {cmd::kGames, Stop::Both},
    {cmd::kHelp, Stop::Both},
    {cmd::kHistory, Stop::Both},
    {cmd::kStar, Stop::Both},
    {cmd::kWordLists, Stop::Both},
    {cmd::kFullTextMode, Stop::Headword},
    {cmd::kHeadwordMode, Stop::FullText},
    {ctl::kSearchEdit, Stop::Both},
    {cmd::kOperator, Stop::FullText},
    {ctl::kTermBEdit, Stop::FullText},
    {cmd::kSearch, Stop::FullText},
    {ctl::kHeadwordList, Stop::Both},
    {ctl::kEntryPane, Stop::Both},
    {ctl::kFindEdit, Stop::Both},
};
constexpr int kStops = int(std::size(kOrder));

}  // namespace

int NextFocus(int current, bool forward, bool fullTextMode,
              const std::function<bool(int)>& usable) {
  int at = -1, edit = 0;
  for (int i = 0; i < kStops; ++i) {
    if (kOrder[i].control == current) at = i;
    if (kOrder[i].control == ctl::kSearchEdit) edit = i;
  }
  if (at < 0) at = edit;
  const Stop::Mode skipped = fullTextMode ? Stop::Headword : Stop::FullText;
  for (int step = 1; step < kStops; ++step) {
    // The remainder of a negative number is negative in C++, hence the second addition: one step
    // back from 0 gives -1, then 19, the last of the 20 stops.
    const int i = ((forward ? at + step : at - step) % kStops + kStops) % kStops;
    if (kOrder[i].mode == skipped) continue;
    if (usable(kOrder[i].control)) return kOrder[i].control;
  }
  return ctl::kSearchEdit;
}

}  // namespace lexvra

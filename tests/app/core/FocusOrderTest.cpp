// Tab and Shift+Tab through the main window: every usable control once per
// round, in reading order, the controls of the other search mode and the
// unusable ones passed over.
#include "app/core/FocusOrder.h"

#include "app/core/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace lexvra {
namespace {

// One round from the search edit; the find bar is closed.
std::vector<int> Round(bool forward, bool fullText, std::set<int> unusable = {}) {
  unusable.insert(ctl::kFindEdit);
  std::vector<int> seen;
  int at = ctl::kSearchEdit;
  do {
    at = NextFocus(at, forward, fullText, [&](int c) { return !unusable.count(c); });
    seen.push_back(at);
  } while (at != ctl::kSearchEdit && seen.size() < 40);
  return seen;
}

TEST(FocusOrderTest, TabVisitsEveryControlOnceInReadingOrder) {
  const std::vector<int> headword = {
      ctl::kHeadwordList, ctl::kEntryPane, cmd::kBack,      cmd::kForward,      cmd::kCopyPrint,
      cmd::kOptions,      cmd::kTextSize,  cmd::kAbout,     cmd::kGames,        cmd::kHelp,
      cmd::kHistory,      cmd::kStar,      cmd::kWordLists, cmd::kFullTextMode, ctl::kSearchEdit};
  EXPECT_EQ(Round(true, false), headword);

  const std::vector<int> fullText = {
      cmd::kOperator,  ctl::kTermBEdit,    cmd::kSearch,    ctl::kHeadwordList, ctl::kEntryPane,
      cmd::kBack,      cmd::kForward,      cmd::kCopyPrint, cmd::kOptions,      cmd::kTextSize,
      cmd::kAbout,     cmd::kGames,        cmd::kHelp,      cmd::kHistory,      cmd::kStar,
      cmd::kWordLists, cmd::kHeadwordMode, ctl::kSearchEdit};
  EXPECT_EQ(Round(true, true), fullText);

  // Shift+Tab: the same round backwards.
  std::vector<int> backwards(fullText.rbegin() + 1, fullText.rend());
  backwards.push_back(ctl::kSearchEdit);
  EXPECT_EQ(Round(false, true), backwards);
}

TEST(FocusOrderTest, PassesOverWhatCannotTakeTheFocus) {
  // Back and Forward greyed at the ends of the history.
  const std::vector<int> round = Round(true, false, {cmd::kBack, cmd::kForward});
  EXPECT_EQ(std::count(round.begin(), round.end(), cmd::kBack), 0);
  EXPECT_EQ(round[2], cmd::kCopyPrint);
  // A control outside the order counts as the search edit; with nothing
  // usable the focus stays on the search edit.
  EXPECT_EQ(NextFocus(4242, true, false, [](int) { return true; }), ctl::kHeadwordList);
  // The find bar, while it is open, after the entry pane.
  EXPECT_EQ(NextFocus(ctl::kEntryPane, true, false, [](int) { return true; }), ctl::kFindEdit);
  EXPECT_EQ(NextFocus(ctl::kFindEdit, true, false, [](int) { return true; }), cmd::kBack);
  EXPECT_EQ(NextFocus(cmd::kHelp, true, false, [](int) { return false; }), ctl::kSearchEdit);
}

}  // namespace
}  // namespace lexvra

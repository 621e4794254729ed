// Finding text in the entry shown: where a query is found in DisplayText as
// the pane draws it, the marks it leaves, and the find bar's place and words.
#include "presentation/EntryFind.h"

#include "presentation/DisplayText.h"
#include "presentation/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

// What each place found spans in the DisplayText of entry.
std::vector<std::string> Found(const std::string& entry, const std::string& query) {
  const std::string display = ToDisplayText(entry, nullptr);
  std::vector<std::string> found;
  for (const FindHit& hit : FindInDisplayText(display.data(), display.size(), query))
    found.push_back(display.substr(hit.begin, hit.end - hit.begin));
  return found;
}

TEST(EntryFindTest, FindsWhatThePaneShowsWhateverCaseAndAccents) {
  using V = std::vector<std::string>;
  const struct {
    const char* name;
    std::string entry;
    std::string query;
    V found;
  } cases[] = {
      {"every place", "{bfcolour}\n{ci#1#a colour}", "colour", V{"colour", "colour"}},
      {"case folded both ways", "{bfColour}", "cOLOUR", V{"Colour"}},
      {"accents folded", "{bfcaf&hb} or CAF&ag", "cafe", V{"caf&hb", "CAF&ag"}},
      {"an accented query", "{bfcafe}", "caf\xC3\xA9", V{"cafe"}},
      {"across tags", "{aared} {aablue}", "red blue", V{"red} {aablue"}},
      {"a line break reads as a space", "{bfrun}\n{cgverb}", "run verb", V{"run}\n{cgverb"}},
      {"not across a picture", "{bfx}{ci#1#y}", "xy", V{}},
      {"tag numbers are not text", "{dk#12#word}", "12", V{}},
      {"no place", "{bfapple}", "pear", V{}},
      {"an empty query finds nothing", "{bfapple}", "", V{}},
      {"places do not overlap", "aaaa", "aa", V{"aa", "aa"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.entry, c.query), c.found) << c.name;
}

// The marks are those of full-text hits: the layout brings the first into
// view as it does theirs.
TEST(EntryFindTest, MarksThePlacesAsHitsAreMarked) {
  const std::string display = ToDisplayText("{bfapple}\n{ci#1#a round fruit}\nfruit", nullptr);
  const std::vector<FindHit> hits = FindInDisplayText(display.data(), display.size(), "fruit");
  ASSERT_EQ(hits.size(), 2u);
  const std::string marked = MarkFoundText(display, hits);
  EXPECT_EQ(marked.size(), display.size() + 4);
  EXPECT_NE(marked.find("<fruit>"), std::string::npos);
  std::vector<LineRecord> lines;
  int firstHit = -1;
  const int count =
      LayoutEntry(marked, 400, TextSize::Normal, kMaxEntryLines, &lines, &firstHit, nullptr);
  ASSERT_GT(firstHit, 0);
  ASSERT_LT(firstHit, count);
  const std::size_t mark = marked.find('<');
  EXPECT_LE(lines[firstHit].start, mark);
  EXPECT_GT(lines[firstHit + 1].start, mark);
  // Places outside the text or out of order are left out.
  EXPECT_EQ(MarkFoundText("abc", {{2, 9}, {1, 2}}), "a<b>c");
}

TEST(EntryFindTest, StepsRoundThePlacesAndSaysWhereItIs) {
  EntryFind find;
  EXPECT_EQ(find.Status(), "");
  const std::string display = ToDisplayText("one fruit, two fruit, three fruit", nullptr);
  find.Search("fruit", display);
  EXPECT_EQ(find.Current(), 0);
  EXPECT_EQ(find.Status(), "1 of 3");
  EXPECT_TRUE(find.Step(false));
  EXPECT_EQ(find.Status(), "3 of 3");
  EXPECT_TRUE(find.Step(true));
  EXPECT_TRUE(find.Step(true));
  EXPECT_EQ(find.Status(), "2 of 3");
  // Another entry: the same query, from its first place.
  find.Refresh(ToDisplayText("no such word", nullptr));
  EXPECT_EQ(find.Status(), "Not found");
  EXPECT_FALSE(find.Step(true));
  EXPECT_EQ(find.Current(), -1);
  find.Clear();
  EXPECT_EQ(find.Status(), "");
}

}  // namespace
}  // namespace lexvra

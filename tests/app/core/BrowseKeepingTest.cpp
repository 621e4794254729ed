// What the browse session keeps for the user, on the window tests'
// dictionary: the suggestion line for a word that finds nothing, the History
// list with its times, and the star of the current word list.
#include "app/core/BrowseSession.h"

#include "tests/TestFiles.h"
#include "tests/app/TestDictionarySource.h"
#include "tools/compiler/DictWriter.h"
#include "tools/compiler/SourceFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

using lexvra::testing::kTestDictionarySource;
using lexvra::testing::kTestEntryCount;

constexpr int32_t kStart = 7;  // colourful

class BrowseKeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DictSource source;
    const std::string text(kTestDictionarySource);
    ASSERT_TRUE(ParseSource(text.data(), text.size(), &source).ok());
    std::vector<uint8_t> image;
    ASSERT_TRUE(BuildDictionaryImage(source, DictWriterOptions(), &image).ok());
    m_file = std::make_unique<test::TempFile>(image, "test.dic");
    ASSERT_EQ(dict.Open(m_file->Path().c_str()), DictStatus::Ok);
    session.SetClock([this] { return clock; });
    session.Start(kTestEntryCount, kStart, true);
  }

  std::vector<std::string> Suggested(const BrowseView& view) {
    std::vector<std::string> words;
    for (const BrowseView::Suggested& s : view.suggestions) words.push_back(s.word);
    return words;
  }
  std::vector<std::string> HistoryWords() {
    std::vector<std::string> words;
    for (const HistoryItem& i : session.UserHistory().Items()) words.push_back(i.word);
    return words;
  }

  std::unique_ptr<test::TempFile> m_file;
  DictionaryFile dict;
  BrowseSession session{dict};
  int64_t clock = 1000;
};

TEST_F(BrowseKeepingTest, TypedTextThatBeginsNoHeadwordShowsTheSuggestionLine) {
  const struct {
    const char* typed;
    std::string suggestFor;          // "" : no line
    std::vector<std::string> first;  // the suggestions that open it
  } cases[] = {
      {"abbye", "abbye", {"abbey"}},
      {"colur", "colur", {"colour"}},  // the form colours leads to colour too: once
      {"abb", "", {}},                 // the start of abbey
      {"colo*", "", {}},               // a pattern lists its hits
      {"", "", {}},
      {"qqqqqqqq", "", {}},  // nothing near: no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    session.TypedText("zebra");  // a word with an entry: no line
    const BrowseView view = session.TypedText(c.typed);
    EXPECT_EQ(view.suggestFor, c.suggestFor);
    EXPECT_EQ(session.Suggestions().size(), view.suggestions.size());
    const std::vector<std::string> got = Suggested(view);
    ASSERT_GE(got.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + c.first.size()), c.first);
  }
  // The same line again is no change; a word with an entry takes it away.
  session.TypedText("abbye");
  EXPECT_FALSE(session.TypedText("abbye").suggestionsChanged);
  const BrowseView gone = session.TypedText("abbey");
  EXPECT_TRUE(gone.suggestionsChanged);
  EXPECT_EQ(gone.suggestFor, "");
  EXPECT_TRUE(gone.suggestions.empty());
}

TEST_F(BrowseKeepingTest, ChoosingASuggestionShowsItsEntryWithTheWordInTheSearchBox) {
  session.TypedText("abbye");
  ASSERT_FALSE(session.Suggestions().empty());
  const BrowseView view = session.ShowSuggestion(0);
  EXPECT_EQ(view.display, 2);  // abbey
  EXPECT_EQ(view.list.topRow, 2);
  EXPECT_TRUE(view.searchTextChanged);
  EXPECT_EQ(view.searchText, "abbey");
  EXPECT_TRUE(view.suggestionsChanged);  // the line has done its work
  EXPECT_TRUE(session.Suggestions().empty());
  EXPECT_EQ(session.ShowSuggestion(5).display, -1);  // no such suggestion
}

TEST_F(BrowseKeepingTest, AQuickLookupThatFindsNothingSuggests) {
  const BrowseView view = session.QuickLookup("zebrra");
  EXPECT_EQ(view.suggestFor, "zebrra");
  ASSERT_FALSE(view.suggestions.empty());
  EXPECT_EQ(view.suggestions[0].word, "zebra");
  EXPECT_EQ(view.suggestions[0].entry, 10);
  // Found: no line.
  EXPECT_TRUE(session.QuickLookup("pear").suggestFor.empty());
  EXPECT_TRUE(session.Suggestions().empty());
}

TEST_F(BrowseKeepingTest, TheHistoryListKeepsEveryEntryShownNewestFirst) {
  EXPECT_EQ(HistoryWords(), (std::vector<std::string>{"colourful"}));  // the start entry
  clock += 10;
  session.TypedText("abbey");
  clock += 10;
  session.TypedText("pear");
  clock += 10;
  const BrowseView view = session.TypedText("abbey");  // again: first, once
  EXPECT_TRUE(view.userHistoryChanged);
  EXPECT_EQ(HistoryWords(), (std::vector<std::string>{"abbey", "pear", "colourful"}));
  EXPECT_GT(session.UserHistory().Items()[0].time, session.UserHistory().Items()[1].time);
  EXPECT_EQ(session.UserHistory().Items()[0].entry, 2);

  // Choosing an item shows it, found by its word when its number is stale.
  session.UserHistory().Record(99, "zebra", ++clock);
  clock += 10;
  const BrowseView shown = session.ShowHistoryItem(0);
  EXPECT_EQ(shown.display, 10);
  EXPECT_EQ(session.ShowHistoryItem(42).display, -1);

  // Off: nothing more is recorded; Clear empties the list, not Back's ring.
  session.SetKeepHistory(false);
  clock += 10;
  session.TypedText("book");
  EXPECT_EQ(HistoryWords()[0], "zebra");
  EXPECT_TRUE(session.ClearUserHistory().userHistoryChanged);
  EXPECT_TRUE(session.UserHistory().Items().empty());
  EXPECT_EQ(session.Back().display, 10);
}

TEST_F(BrowseKeepingTest, AWordTypedLeavesOneItemNotOneForEachOfItsStarts) {
  clock += 10;
  for (const char* typed : {"c", "co", "col", "colou", "colour"}) {
    ++clock;
    session.TypedText(typed);
  }
  EXPECT_EQ(HistoryWords(), (std::vector<std::string>{"colour", "colourful"}));
  // A pause, or an entry asked for by name, keeps what was shown.
  clock += 10;
  session.TypedText("colourful");  // shown before: it moves to the top
  ++clock;
  session.ListClick(1);  // the row under colourful: orchard
  ++clock;
  session.TypedText("pear");
  EXPECT_EQ(HistoryWords(), (std::vector<std::string>{"pear", "orchard", "colourful", "colour"}));
  // An entry asked for stays when typing shows it again and then moves on.
  clock += 10;
  session.TypedText("abbye");
  ++clock;
  session.ShowSuggestion(0);  // abbey, by name
  ++clock;
  session.TypedText("abbey");  // the same entry again, typed
  ++clock;
  session.TypedText("z");
  EXPECT_EQ(HistoryWords()[1], "abbey");
  EXPECT_EQ(HistoryWords()[0], "zebra");
}

TEST_F(BrowseKeepingTest, TheStarAddsTheShownEntryToTheCurrentListAndTakesItAway) {
  session.TypedText("pear");
  EXPECT_FALSE(session.ShownEntryStarred());
  BrowseView view = session.ToggleStar();
  EXPECT_TRUE(view.wordListsChanged);
  EXPECT_TRUE(view.starChanged);
  EXPECT_TRUE(view.starred);
  EXPECT_EQ(session.Lists().Current(), WordLists::kFirstListName);
  ASSERT_NE(session.Lists().Find("Favourites"), nullptr);
  EXPECT_EQ(session.Lists().Find("Favourites")->words[0].word, "pear");
  EXPECT_EQ(session.Lists().Find("Favourites")->words[0].entry, 9);

  // Another entry: no star; back to pear: the star again.
  EXPECT_FALSE(session.TypedText("zebra").starred);
  view = session.TypedText("pear");
  EXPECT_TRUE(view.starChanged);
  EXPECT_TRUE(view.starred);
  EXPECT_FALSE(session.ToggleStar().starred);
  EXPECT_TRUE(session.Lists().Find("Favourites")->words.empty());

  // A word of a list shows its entry.
  session.Lists().Add("Favourites", -1, "book");
  EXPECT_EQ(session.ShowListWord("Favourites", 0).display, 4);
  EXPECT_TRUE(session.ShowListWord("Nope", 0).list.changed == false);
}

}  // namespace
}  // namespace lexvra

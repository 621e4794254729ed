// The browse session's decisions on the window tests' dictionary, compiled
// by the project's own compiler: what the list, the count and the entry
// pane show after each act of the user, what the history records, and what
// a full-text search that fails brings back.
#include "app/core/BrowseSession.h"

#include "tests/TestFiles.h"
#include "tests/app/TestDictionarySource.h"
#include "tools/compiler/DictWriter.h"
#include "tools/compiler/SourceFormat.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <string>
#include <vector>

namespace lexvra {
namespace {

using lexvra::testing::kTestDictionarySource;
using lexvra::testing::kTestEntryCount;

constexpr int32_t kStart = 7;  // colourful
const std::string kAllEntries = std::to_string(kTestEntryCount) + " entries";

DictSource TestSource() {
  DictSource source;
  const std::string text(kTestDictionarySource);
  const Status parsed = ParseSource(text.data(), text.size(), &source);
  EXPECT_TRUE(parsed.ok()) << parsed.message();
  return source;
}

// The test dictionary in a file of its own, in text blocks of about
// textBlockTarget bytes (0: the writer's choice).
class Dictionary {
 public:
  explicit Dictionary(uint32_t textBlockTarget = 0) {
    DictWriterOptions options;
    options.chainDepth = 4;
    options.textBlockTarget = textBlockTarget;
    const Status built = BuildDictionaryImage(TestSource(), options, &m_image);
    EXPECT_TRUE(built.ok()) << built.message();
    m_file = std::make_unique<test::TempFile>(m_image, "test.dic");
    EXPECT_EQ(dict.Open(m_file->Path().c_str()), DictStatus::Ok);
  }
  // Cuts the file in the middle of its entry texts while it is open: the
  // blocks after the cut cannot be read.
  void CutTheTexts() {
    // The text region follows the 32-byte header; its length is the
    // header's third field.
    const uint32_t textBytes = uint32_t(m_image[8]) | uint32_t(m_image[9]) << 8 |
                               uint32_t(m_image[10]) << 16 | uint32_t(m_image[11]) << 24;
    ASSERT_EQ(truncate(m_file->Path().c_str(), off_t(32 + textBytes / 2)), 0);
  }

  DictionaryFile dict;

 private:
  std::vector<uint8_t> m_image;
  std::unique_ptr<test::TempFile> m_file;
};

// A session started on the dictionary as the window starts it.
class BrowseSessionTest : public ::testing::Test {
 protected:
  void Start(bool instant = true) { start = session.Start(kTestEntryCount, kStart, instant); }
  BrowseView Type(const std::string& text) { return session.TypedText(text); }
  BrowseView Search(const std::string& termA, const std::string& termB = "") {
    session.TypedText(termA);
    FullTextQuery query;
    if (!session.PrepareFullTextSearch(termB, &query)) return {};
    return session.RunFullTextSearch(query, {});
  }
  void ToFullText() {
    if (!session.FullTextMode()) session.ToggleSearchMode();
  }

  Dictionary dictionary;
  BrowseSession session{dictionary.dict};
  BrowseView start;
};

TEST_F(BrowseSessionTest, StartShowsTheStartEntryAtTheTopOfTheFullList) {
  EXPECT_EQ(session.TypedText("abbey").display, -1);  // nothing before the start
  for (bool instant : {true, false}) {
    SCOPED_TRACE(instant);
    BrowseSession fresh(dictionary.dict);
    const BrowseView view = fresh.Start(kTestEntryCount, kStart, instant);
    EXPECT_EQ(view.display, kStart);
    EXPECT_TRUE(view.committed);
    EXPECT_EQ(view.list.topRow, kStart);
    EXPECT_EQ(view.list.cursorRow, 0);
    EXPECT_TRUE(view.list.allEntries);
    EXPECT_EQ(view.countText, kAllEntries);
    EXPECT_FALSE(fresh.FullTextMode());
    EXPECT_EQ(fresh.Operator(), 0);
    EXPECT_EQ(fresh.History().Size(), 1);  // the start entry is its first item
    EXPECT_FALSE(fresh.CanGoBack());
    EXPECT_FALSE(fresh.CanGoForward());
  }
}

// Typing follows the prefix ladder; a wildcard lists the matching headwords.
TEST_F(BrowseSessionTest, TypingMovesTheListAndShowsTheEntry) {
  Start();
  const struct {
    const char* typed;
    int32_t top;  // -1: the list stays where it was
    bool hits;
    int32_t items;
    std::string count;  // "": the count text stays as it was
  } cases[] = {
      {"abbey", 2, false, kTestEntryCount, kAllEntries},
      {"colo", 5, false, kTestEntryCount, kAllEntries},
      {"abz", 1, false, kTestEntryCount, kAllEntries},  // longer than any key: its longest start
      {"COLOUR", 6, false, kTestEntryCount, kAllEntries},
      {"q", -1, false, kTestEntryCount, ""},  // no key begins with q
      {"", 0, false, kTestEntryCount, kAllEntries},
      {"colo*", 0, true, 3, "3 search hits"},
      {"colo?r", 0, true, 1, "1 search hit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type("zebra");
    const int32_t before = session.List().TopRow();
    const BrowseView view = Type(c.typed);
    EXPECT_TRUE(view.list.changed);
    EXPECT_EQ(view.list.topRow, c.top < 0 ? before : c.top);
    EXPECT_EQ(view.list.cursorRow, 0);
    EXPECT_EQ(view.list.allEntries, !c.hits);
    EXPECT_EQ(view.list.itemCount, c.items);
    EXPECT_EQ(view.countChanged, !c.count.empty());
    EXPECT_EQ(view.countText, c.count);
    EXPECT_EQ(view.markHits, c.hits);
    // The entry under the cursor is shown, and not yet recorded.
    EXPECT_EQ(view.display, session.EntryAtRow(0));
    EXPECT_EQ(session.ShownEntry(), view.display);
    EXPECT_FALSE(view.committed);
    EXPECT_EQ(view.pauseTimer, BrowseView::PauseTimer::Start);
    EXPECT_FALSE(view.searchTextChanged);  // the text is the user's
  }
  EXPECT_EQ(Type("colo*").display, 5);
  EXPECT_TRUE(session.HitMarking());
  EXPECT_EQ(session.History().Size(), 1);  // typing recorded nothing
}

// A pattern that matches nothing says so, and leaves the list (with the
// members it shows) and the entry as they were.
TEST_F(BrowseSessionTest, APatternWithoutMatchesLeavesTheList) {
  Start();
  for (const char* before : {"zebra", "colo*"}) {
    SCOPED_TRACE(before);
    Type(before);
    const HeadListModel list = session.List();
    const int32_t shown = session.ShownEntry();
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < 3; ++row) rows.push_back(session.EntryAtRow(row));

    const BrowseView view = Type(std::string(before) + "x?z");
    EXPECT_EQ(view.countText, "No matches");
    EXPECT_FALSE(view.list.changed);
    EXPECT_EQ(view.display, -1);
    EXPECT_EQ(session.ShownEntry(), shown);
    EXPECT_EQ(session.List().TopRow(), list.TopRow());
    EXPECT_EQ(session.List().ItemCount(), list.ItemCount());
    EXPECT_EQ(session.List().AllEntries(), list.AllEntries());
    for (int32_t row = 0; row < 3; ++row) EXPECT_EQ(session.EntryAtRow(row), rows[row]);
  }
}

TEST_F(BrowseSessionTest, WithoutInstantDisplayOnlyActsThatAskForAnEntryShowIt) {
  Start(false);
  EXPECT_EQ(Type("zebra").display, -1);
  EXPECT_EQ(session.List().TopRow(), 10);
  EXPECT_EQ(session.ListKey(HeadListModel::Key::Up).display, -1);
  EXPECT_EQ(session.ListClick(0).display, 9);  // a click shows whatever the setting
  EXPECT_EQ(session.Back().display, kStart);
  EXPECT_EQ(session.FollowCrossReference(6).display, 6);
  EXPECT_EQ(session.QuickLookup("pear").display, 9);
  EXPECT_EQ(session.GamesWord("abbey").display, 2);
  // A word clicked in the entry moves the list to its entry, no more.
  const BrowseView word = session.ClickEntryWord("book");
  EXPECT_EQ(word.display, -1);
  EXPECT_EQ(word.list.topRow, 4);
  // The forced display was for one act only.
  EXPECT_EQ(session.ListKey(HeadListModel::Key::Down).display, -1);
}

// Entries join the history when the user settles on them: a pause in
// typing, Enter, a click, a cross-reference, a lookup. Back and Forward walk
// them with the headword in the search box.
TEST_F(BrowseSessionTest, BackAndForwardWalkTheEntriesSettledOn) {
  Start();
  for (const char* word : {"book", "pear", "zebra"}) {
    Type(word);
    EXPECT_TRUE(session.TypingPaused().committed);
  }
  EXPECT_EQ(session.ShownEntry(), 10);
  EXPECT_FALSE(session.CanGoForward());
  const struct {
    int32_t entry;
    const char* headword;
  } backs[] = {{9, "pear"}, {4, "book"}, {kStart, "colourful"}};
  for (const auto& b : backs) {
    ASSERT_TRUE(session.CanGoBack());
    const BrowseView view = session.Back();
    EXPECT_EQ(view.display, b.entry);
    EXPECT_FALSE(view.committed);
    EXPECT_EQ(view.list.topRow, b.entry);
    EXPECT_TRUE(view.list.allEntries);
    EXPECT_EQ(view.countText, kAllEntries);
    EXPECT_TRUE(view.searchTextChanged);
    EXPECT_EQ(view.searchText, b.headword);
    EXPECT_EQ(view.pauseTimer, BrowseView::PauseTimer::Stop);
  }
  // At the oldest entry Back changes nothing.
  EXPECT_FALSE(session.CanGoBack());
  const BrowseView none = session.Back();
  EXPECT_EQ(none.display, -1);
  EXPECT_FALSE(none.list.changed);
  EXPECT_EQ(session.ShownEntry(), kStart);

  for (int32_t entry : {4, 9}) EXPECT_EQ(session.Forward().display, entry);
  EXPECT_EQ(session.SearchText(), "pear");
  // Settling on another entry drops what lay ahead.
  session.FollowCrossReference(6);
  EXPECT_FALSE(session.CanGoForward());
  EXPECT_EQ(session.Forward().display, -1);
  EXPECT_EQ(session.Back().display, 9);
}

TEST_F(BrowseSessionTest, TypingArrowsAndTheWheelRecordNothing) {
  Start();
  session.SetVisibleRows(4);
  // Every prefix passed while typing, every row passed with the arrows.
  for (const char* typed : {"s", "se", "ser", "z", "ze", "zeb"}) Type(typed);
  for (int i = 0; i < 300; ++i)
    session.ListKey(i < 150 ? HeadListModel::Key::Up : HeadListModel::Key::Down);
  session.ListWheel(-1);
  EXPECT_EQ(session.History().Size(), 1);
  // Back returns to the last entry settled on, then there is nothing more.
  EXPECT_EQ(session.Back().display, kStart);
  EXPECT_EQ(session.Back().display, -1);
  // A pause settles; so does nothing with an empty search box or in
  // full-text mode.
  Type("");
  EXPECT_FALSE(session.TypingPaused().committed);
  ToFullText();
  Type("apple");
  EXPECT_FALSE(session.TypingPaused().committed);
  EXPECT_EQ(session.History().Size(), 1);
}

// The entry read when the user settles on another joins first, however it
// was reached; Back itself records nothing.
TEST_F(BrowseSessionTest, SettlingRecordsTheEntryReadBeforeIt) {
  Start();
  Type("apple");                              // read, never paused on
  session.ListClick(0);                       // apple again, at the top of the list: stored once
  session.ListKey(HeadListModel::Key::Down);  // book, by the arrow
  session.FollowCrossReference(6);            // colour
  EXPECT_EQ(session.History().Size(), 4);     // start, apple, book, colour
  EXPECT_EQ(session.Back().display, 4);
  EXPECT_EQ(session.Back().display, 3);
  EXPECT_EQ(session.Back().display, kStart);

  // After A, B, Back, Back gives the entry before A, not B.
  BrowseSession other(dictionary.dict);
  other.Start(kTestEntryCount, kStart, true);
  other.QuickLookup("abbey");
  other.QuickLookup("pear");
  EXPECT_EQ(other.Back().display, 2);
  EXPECT_EQ(other.Back().display, kStart);

  // After 300 settled entries, Back goes back 255 times.
  for (int i = 0; i < 300; ++i) other.ListClick(i % 2);
  int backs = 0;
  while (other.Back().display >= 0) ++backs;
  EXPECT_EQ(backs, 255);
}

// An entry laid out again for a new width, text size or window is shown
// again as it is: nothing is recorded, and the list's cursor, which may be
// on another entry, does not replace it.
TEST_F(BrowseSessionTest, RelayoutsShowTheEntryAgainAndRecordNothing) {
  Start();
  ToFullText();
  Search("apple");
  session.ToggleSearchMode();
  Type("pear");
  // The list shows the result again, its cursor on apple; pear stays.
  session.ToggleSearchMode();
  ASSERT_EQ(session.EntryAtRow(0), 3);
  for (auto why : {BrowseSession::LayoutChange::TextSize, BrowseSession::LayoutChange::EntryPane,
                   BrowseSession::LayoutChange::Window}) {
    const BrowseView view = session.Relayout(why);
    EXPECT_EQ(view.display, 9);
    EXPECT_FALSE(view.committed);
  }
  EXPECT_EQ(session.History().Size(), 2);  // start, apple

  BrowseSession still(dictionary.dict);
  still.Start(kTestEntryCount, kStart, false);
  still.TypedText("zebra");
  EXPECT_EQ(still.Relayout(BrowseSession::LayoutChange::TextSize).display, kStart);
}

TEST_F(BrowseSessionTest, FullTextSearchCombinesTwoTerms) {
  Start();
  const struct {
    const char* termA;
    const char* termB;
    int operatorSteps;
    std::vector<int32_t> entries;
  } cases[] = {
      {"apple", "", 0, {3, 8}},    {"apple", "pear", 0, {3}}, {"orchard", "pear", 1, {3, 8, 9}},
      {"fruit", "cousin", 2, {9}}, {"APPLE", "", 0, {3, 8}},
  };
  ToFullText();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.termA) + " " + c.termB);
    while (session.Operator() != c.operatorSteps) session.CycleOperator();
    const BrowseView view = Search(c.termA, c.termB);
    EXPECT_TRUE(view.message.empty());
    EXPECT_EQ(view.list.itemCount, int32_t(c.entries.size()));
    EXPECT_FALSE(view.list.allEntries);
    EXPECT_EQ(view.countText, std::to_string(c.entries.size()) +
                                  (c.entries.size() == 1 ? " search hit" : " search hits"));
    EXPECT_EQ(view.display, c.entries.front());
    EXPECT_TRUE(view.markHits);
    for (std::size_t i = 0; i < c.entries.size(); ++i)
      EXPECT_EQ(session.EntryAtRow(int32_t(i)), c.entries[i]);
  }
}

TEST_F(BrowseSessionTest, AFullTextSearchWithoutMatchesBringsBackThePreviousResult) {
  Start();
  ToFullText();
  EXPECT_EQ(Search("fruit").list.itemCount, 2);
  const BrowseView none = Search("nowhere");
  EXPECT_EQ(none.message, "No matches");
  EXPECT_EQ(none.caption, "Search");
  EXPECT_FALSE(none.warning);
  EXPECT_EQ(none.list.itemCount, 2);
  EXPECT_EQ(none.countText, "2 search hits");
  EXPECT_EQ(none.display, 3);
  // Terms that prepare to nothing: nothing to search.
  session.TypedText("123");
  FullTextQuery query;
  EXPECT_FALSE(session.PrepareFullTextSearch("", &query));
  // Enter in headword mode: the list follows the search text.
  session.ToggleSearchMode();
  session.TypedText("book");
  EXPECT_EQ(session.FollowSearchText().display, 4);
}

// A scan that fails part way keeps nothing of what it marked: the saved
// result comes back, with the reason.
TEST(BrowseSessionFailure, AReadFailureBringsBackTheSavedResultAndSaysWhy) {
  Dictionary dictionary(64);  // many small text blocks
  // Every search reads the file, as the first search of a run does.
  dictionary.dict.TEST_SetCaching(false);
  BrowseSession session(dictionary.dict);
  session.Start(kTestEntryCount, kStart, true);
  session.ToggleSearchMode();
  session.TypedText("fruit");
  FullTextQuery query;
  ASSERT_TRUE(session.PrepareFullTextSearch("", &query));
  ASSERT_EQ(session.RunFullTextSearch(query, {}).list.itemCount, 2);

  // Stopped by its progress callback after the first block.
  session.TypedText("apple");
  ASSERT_TRUE(session.PrepareFullTextSearch("", &query));
  int calls = 0;
  BrowseView view = session.RunFullTextSearch(query, [&calls](int) { return ++calls < 2; });
  EXPECT_EQ(view.message, "The search failed: the search was stopped.");
  EXPECT_TRUE(view.warning);
  EXPECT_EQ(view.list.itemCount, 2);
  EXPECT_EQ(view.countText, "2 search hits");
  EXPECT_EQ(session.EntryAtRow(0), 3);
  EXPECT_EQ(session.EntryAtRow(1), 9);

  // The file loses its end: the blocks before the cut are read, and some of
  // their entries would be marked.
  dictionary.CutTheTexts();
  int32_t marked = 0;
  ASSERT_EQ(
      dictionary.dict.FullTextSearch("apple", "", false, false, TermOperator::And, {}, &marked),
      DictStatus::ReadFailed);
  ASSERT_GT(marked, 0);
  view = session.RunFullTextSearch(query, {});
  EXPECT_EQ(view.message, "The search failed: a block cannot be read.");
  EXPECT_EQ(view.list.itemCount, 2);
  EXPECT_EQ(session.CurrentHitCount(), 2);
  EXPECT_EQ(view.countText, "2 search hits");
}

TEST_F(BrowseSessionTest, ModeChangesKeepTermAAndTheLastResult) {
  Start();
  // Without a result yet, full-text mode leaves the list and the entry.
  BrowseView view = session.ToggleSearchMode();
  EXPECT_TRUE(view.modeChanged);
  EXPECT_TRUE(session.FullTextMode());
  EXPECT_FALSE(view.list.changed);
  EXPECT_EQ(view.display, -1);
  EXPECT_EQ(session.ShownEntry(), kStart);
  EXPECT_EQ(view.countText, kAllEntries);
  EXPECT_TRUE(session.HitMarking());

  Search("apple");
  view = session.ToggleSearchMode();
  EXPECT_FALSE(session.FullTextMode());
  EXPECT_TRUE(view.searchTextChanged);
  EXPECT_EQ(view.searchText, "");
  EXPECT_TRUE(view.list.allEntries);
  EXPECT_EQ(view.list.topRow, 0);
  EXPECT_EQ(view.display, 0);
  EXPECT_FALSE(session.HitMarking());

  // With a result, full-text mode lists it and keeps the entry shown until
  // a search runs.
  Type("zebra");
  view = session.ToggleSearchMode();
  EXPECT_EQ(view.searchText, "apple");
  EXPECT_EQ(session.SearchText(), "apple");
  EXPECT_EQ(view.list.itemCount, 2);
  EXPECT_FALSE(view.list.allEntries);
  EXPECT_EQ(session.EntryAtRow(0), 3);
  EXPECT_EQ(view.countText, "2 search hits");
  EXPECT_EQ(view.display, -1);
  EXPECT_EQ(session.ShownEntry(), 10);
  // Typing in full-text mode changes the term, not the list.
  view = Type("pear");
  EXPECT_FALSE(view.list.changed);
  EXPECT_EQ(view.display, -1);
  EXPECT_EQ(Search("pear").display, 3);
}

// A click on a word or a cross-reference in the entry while the list shows
// full-text hits leaves full-text mode first.
TEST_F(BrowseSessionTest, AClickInTheEntryLeavesFullTextMode) {
  Start();
  ToFullText();
  Search("apple");
  BrowseView view = session.ClickEntryWord("fruit");
  EXPECT_EQ(view.display, -1);  // fruit is no headword and in no index
  EXPECT_TRUE(session.FullTextMode());

  view = session.ClickEntryWord("pear");
  EXPECT_TRUE(view.modeChanged);
  EXPECT_FALSE(session.FullTextMode());
  EXPECT_EQ(view.display, 9);
  EXPECT_FALSE(view.markHits);
  EXPECT_TRUE(view.list.allEntries);
  EXPECT_EQ(view.list.topRow, 9);
  EXPECT_EQ(view.countText, kAllEntries);
  // The word is in the search box, and started no search of its own.
  EXPECT_TRUE(view.searchTextChanged);
  EXPECT_EQ(view.searchText, "pear");
  EXPECT_EQ(session.SearchText(), "pear");

  // A cross-reference keeps the hits marked, and shows its headword in the
  // search box; so does Back, which leaves full-text mode too.
  ToFullText();
  view = session.FollowCrossReference(6);
  EXPECT_TRUE(view.modeChanged);
  EXPECT_FALSE(session.FullTextMode());
  EXPECT_EQ(view.display, 6);
  EXPECT_TRUE(view.markHits);
  EXPECT_TRUE(view.searchTextChanged);
  EXPECT_EQ(session.SearchText(), "colour");
  ToFullText();
  view = session.Back();
  EXPECT_TRUE(view.modeChanged);
  EXPECT_FALSE(session.FullTextMode());
  EXPECT_EQ(view.display, 9);
  EXPECT_EQ(view.searchText, "pear");
}

// A copied word (a minimised window is restored by the window itself) and a
// games word: the entry found, or the nearest headword, shown whatever
// Instant entry display says; the word in the search box.
TEST_F(BrowseSessionTest, QuickLookupAndGamesWordsShowTheirEntry) {
  Start(false);
  const struct {
    const char* word;
    bool games;
    int32_t entry;
  } cases[] = {
      {"pear", false, 9},    {"ZEBRA", false, 10}, {"colours", false, 6},
      {"COLOURS", false, 6}, {"colq", false, 5},  // in no index: the nearest headword
      {"abbey", true, 2},    {"colq", true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const BrowseView view = c.games ? session.GamesWord(c.word) : session.QuickLookup(c.word);
    EXPECT_EQ(view.display, c.entry);
    EXPECT_EQ(view.list.topRow, c.entry);
    EXPECT_EQ(view.searchText, c.word);
    EXPECT_EQ(session.SearchText(), c.word);
  }
  // In full-text mode a word in no index only goes into the search box; the
  // list keeps the hits it shows.
  ToFullText();
  Search("apple");
  const BrowseView view = session.QuickLookup("colq");
  EXPECT_EQ(view.display, -1);
  EXPECT_FALSE(view.list.changed);
  EXPECT_EQ(view.searchText, "colq");
  EXPECT_TRUE(session.FullTextMode());
  EXPECT_EQ(session.EntryAtRow(0), 3);
  EXPECT_EQ(session.EntryAtRow(1), 8);
}

TEST_F(BrowseSessionTest, ListActsMoveTheCursorAndShowItsEntry) {
  Start();
  session.SetVisibleRows(4);
  BrowseView view = session.ListKey(HeadListModel::Key::Down);
  EXPECT_EQ(view.display, kStart + 1);
  EXPECT_EQ(session.ListEntry(), kStart + 1);
  view = session.ListKey(HeadListModel::Key::End);
  EXPECT_EQ(view.list.thumbMode, HeadListModel::kThumbBottom);
  EXPECT_EQ(view.display, kTestEntryCount - 1);
  // A click below the last item moves the cursor and shows nothing.
  view = session.ListClick(3);
  EXPECT_EQ(view.list.cursorRow, 3);
  EXPECT_EQ(view.display, -1);
  // The wheel moves the rows; the cursor stays on the entry shown.
  session.ListClick(0);
  view = session.ListWheel(-1);
  EXPECT_TRUE(view.list.changed);
  EXPECT_EQ(view.list.topRow, kTestEntryCount - 2);
  EXPECT_EQ(view.display, -1);
  EXPECT_EQ(session.EntryAtRow(session.List().CursorRow()), session.ShownEntry());
  view = session.ListScroll(HeadListModel::kScrollTop, 0);
  EXPECT_EQ(view.list.topRow, 0);
  EXPECT_EQ(view.display, 0);
}

}  // namespace
}  // namespace lexvra

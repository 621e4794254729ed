// Full-text search: the search form, the word matcher, the scan with its
// operators and progress, and hit marking.
#include "engine/DictionaryFile.h"
#include "engine/FullText.h"
#include "tests/engine/EngineReference.h"
#include "tests/engine/EngineTestUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace lexvra {
namespace {

using namespace testing;

// --- Search form -------------------------------------------------------------

struct FoldCase {
  // The text before folding, held in a std::string so that a case can carry a NUL in its middle.
  std::string source;
  // The lowercase plain form, as long as the source. Tildes pad a character code out to its three
  // positions.
  std::string folded;
  // The source buffer after the call, since the fold blanks openers, digits and punctuation there
  // too but keeps capitals and letter codes.
  std::string sourceAfter;
};

class SearchForm : public ::testing::TestWithParam<FoldCase> {};

// Source and folded text must stay aligned position by position, because hits found in the folded
// form are later marked at the same offsets in the real text. The '#' filling appears in no
// expected result, so a position the fold fails to write shows up as a difference.
TEST_P(SearchForm, KeepsOffsets) {
  std::string source = GetParam().source;
  std::string folded(source.size(), '#');
  FoldSearchForm(&source[0], &folded[0], source.size(), false);
  EXPECT_EQ(folded, GetParam().folded);
  EXPECT_EQ(source, GetParam().sourceAfter);
}

// In the first case "{hw" becomes three spaces in both buffers, while "&ag" turns into "e~~" in
// the folded one and stays as written in the source. In the third, &af is no letter and is
// blanked, &lm has the two-character plain form "l0" and takes one tilde, and &cc takes two. A
// tilde or digit in the source becomes a space, so a tilde in the folded text is padding only.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchForm,
    ::testing::Values(
        FoldCase{"{hw&agcole} it's x-ray", "   e~~cole  it's x-ray", "   &agcole  it's x-ray"},
        FoldCase{"Colour 12 (see)", "colour     see ", "Colour     see "},
        FoldCase{"&afB&lm&cc", "   bl0~_~~", "   B&lm&cc"},
        FoldCase{std::string("ab\0cd", 5), std::string("ab\0cd", 5), std::string("ab\0cd", 5)},
        FoldCase{"#3#^<x>\xE9~", "     x   ", "     x   "},
        FoldCase{"a&b", "a b", "a b"},     // the code would run past the end
        FoldCase{"{x1}", " x  ", " x  "},  // no element opener
        FoldCase{"a{c", "a c", "a c"},     // an opening cut off by the end
        FoldCase{"&a", " a", " a"}));

// With the last argument true a NUL folds to a space in both buffers; with false, as in the cases
// above, it is kept. The arrays have no terminator, so the comparisons give the length 3
// explicitly.
TEST(SearchForm, NulBecomesASpaceForMarking) {
  char source[] = {'a', '\0', 'b'};
  char folded[3];
  FoldSearchForm(source, folded, 3, true);
  EXPECT_EQ(std::string(folded, 3), "a b");
  EXPECT_EQ(std::string(source, 3), "a b");
}

// --- Word matcher ------------------------------------------------------------

struct WordCase {
  const char* pattern;
  const char* text;
  // 0 is no match, 1 a match that ends at a space, 2 a match that ends at the end of the text.
  // WordMatch returns true for both 1 and 2, so a caller that wants hits has to look at the
  // outcome.
  uint16_t outcome;
  // Counted in text positions, not pattern characters: padding tildes and all three characters of
  // a code are included.
  uint32_t length;
};

class WordMatcher : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordMatcher, GivesOutcomeAndLength) {
  const WordCase& c = GetParam();
  WordMatchResult r;
  EXPECT_EQ(WordMatch(c.pattern, c.text, &r), c.outcome != 0);
  EXPECT_EQ(r.outcome, c.outcome);
  // Without a match the length has no meaning, and the 0 in those cases is only a filler.
  if (c.outcome != 0) {
    EXPECT_EQ(r.length, c.length);
  }
}

// "ecole" on "e~~cole x" gives 7, not 5, because the two tildes are stepped over but counted. A
// star or question mark takes a code as one unit, so "*" on "&ag&bj x" gives 6. A star may take
// nothing, hence length 0 on " x". Tildes are also skipped before the end is judged: "l0" on "l0~
// x" ends at the space with length 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordMatcher,
    ::testing::Values(WordCase{"colour", "colour is", 1, 6}, WordCase{"colour", "colours", 0, 0},
                      WordCase{"colour*", "colours x", 1, 7}, WordCase{"colour*", "colour x", 1, 6},
                      WordCase{"colo?r", "colour x", 1, 6}, WordCase{"ab*", "ab cd", 1, 2},
                      WordCase{"colour", "colour", 2, 6},  // at the end: no hit
                      WordCase{"ecole", "e~~cole x", 1, 7}, WordCase{"?cole", "&agcole x", 1, 7},
                      WordCase{"*", "&ag&bj x", 1, 6}, WordCase{"&agcole", "&agcole x", 1, 7},
                      WordCase{"ecole", "&agcole x", 0, 0}, WordCase{"a b", "a b c", 1, 3},
                      WordCase{"*", " x", 1, 0}, WordCase{"?", "", 0, 0},
                      WordCase{"l0", "l0~ x", 1, 3}));

// A star cannot cross a space, so the "b" after it is out of reach and the first pattern has to
// fail. Plain backtracking would try every way to share 4000 letters among the stars before giving
// up. The second pattern succeeds, its last star running up to the space.
TEST(WordMatcher, ManyStarsOnALongWordStayFast) {
  std::string text(4000, 'a');
  text += " b";
  WordMatchResult r;
  EXPECT_FALSE(WordMatch("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", text.c_str(), &r));
  EXPECT_TRUE(WordMatch("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*", text.c_str(), &r));
  EXPECT_EQ(r.outcome, 1);
  EXPECT_EQ(r.length, 4000u);
  // One star over a very long word does not deepen the stack per character.
  std::string huge(200000, 'z');
  // There is no space in this text, so the star runs to the terminating NUL: a match, but with
  // outcome 2.
  EXPECT_TRUE(WordMatch("*", huge.c_str(), &r));
  EXPECT_EQ(r.outcome, 2);
}

// The fixed seed gives the same 30000 cases on every run, so a failure can be repeated. Small
// alphabets and short strings, up to 5 pattern units and 8 text units, make matches and near
// misses frequent. Codes are added as whole units because the reference steps three characters
// over an '&' without checking for the end of the text.
TEST(WordMatcher, AgreesWithTheRecursiveDefinition) {
  std::mt19937 rng(777);
  const char* const patternUnits[] = {"a", "b", "*", "?", " ", "~", "&ag"};
  const char* const textUnits[] = {"a", "b", " ", "~", "&ag", "&bj"};
  for (int i = 0; i < 30000; ++i) {
    std::string p, t;
    for (int n = int(rng() % 6); n > 0; --n) p += patternUnits[rng() % 7];
    for (int n = int(rng() % 9); n > 0; --n) t += textUnits[rng() % 6];
    reference::WordMatcher ref;
    const bool expected = ref.At(p.c_str(), t.c_str());
    WordMatchResult r;
    ASSERT_EQ(WordMatch(p.c_str(), t.c_str(), &r), expected) << "'" << p << "' on '" << t << "'";
    ASSERT_EQ(r.outcome, expected ? ref.r.outcome : 0) << "'" << p << "' on '" << t << "'";
    // After a failed match the reference may still hold the length of its last dead end, so
    // lengths are compared for matches only.
    if (expected) {
      ASSERT_EQ(r.length, ref.r.length) << "'" << p << "' on '" << t << "'";
    }
  }
}

// --- The scan ----------------------------------------------------------------

class FullTextDictionary : public ::testing::Test {
 protected:
  // The tests name entries by the order of these Add calls, so inserting or moving one changes the
  // expected sets below. Headwords are searched as well: the fold turns "{hw" and "}" into spaces,
  // which leaves the headword standing as a word of its own.
  void SetUp() override {
    SourceBuilder b;
    b.Add("colour", Entry("colour", " a colour of the sky."));     // 0
    b.Add("colours", Entry("colours", " the colours we saw."));    // 1
    b.Add("last", Entry("last", " ends with colour"));             // 2: last word
    b.Add("ecole", Entry("&agcole", " a school (&agcole) here"));  // 3
    b.Add("digits", Entry("digits", " 1984 and abc123 x"));        // 4
    b.Add("both", Entry("both", " red apple and sky."));           // 5
    b.Add("apple", Entry("apple", " an apple tree."));             // 6
    b.Add("pound", Entry("pound", " &lm5 paid."));                 // 7
    m_source = b.source;
    m_image = BuildImage(m_source, {40, 0, 0});
    ASSERT_EQ(OpenImage(m_dict, m_image), DictStatus::Ok);
  }

  // Runs one search and returns the marked entries, checking on the way that the reported count
  // equals their number. The count starts at -1 so that one never written is noticed. The flag
  // exact applies to both terms, and the search stays current for a later call of Marked.
  std::vector<int32_t> Search(const char* a, const char* b = "",
                              TermOperator op = TermOperator::And, bool exact = false,
                              DictStatus expected = DictStatus::Ok) {
    int32_t count = -1;
    EXPECT_EQ(m_dict.FullTextSearch(a, b, exact, exact, op, {}, &count), expected);
    const std::vector<int32_t> members = Members(m_dict);
    EXPECT_EQ(count, int32_t(members.size()));
    return members;
  }

  // Fetches an entry and marks the hits of the latest search in place. The marks lengthen the
  // text, so the terminator, the returned length and the dictionary's own record of the length
  // must all agree afterwards.
  std::string Marked(int32_t entry, DictStatus expected = DictStatus::Ok) {
    char* buffer = m_dict.EntryTextBuffer();
    uint16_t length = 0;
    EXPECT_EQ(m_dict.GetEntryText(buffer, entry, EntryForm::Full, &length), DictStatus::Ok);
    EXPECT_EQ(m_dict.MarkHits(buffer, &length, entry), expected);
    EXPECT_EQ(std::strlen(buffer), length);
    EXPECT_EQ(m_dict.EntryTextLength(), length);
    return std::string(buffer, length);
  }

  using V = std::vector<int32_t>;
  DictSource m_source;
  // Declared before m_dict and so destroyed after it: the dictionary reads from this memory
  // through its stream.
  std::vector<uint8_t> m_image;
  DictionaryFile m_dict;
};

TEST_F(FullTextDictionary, WholeWordsAndWildcards) {
  EXPECT_EQ(Search("colour"), V({0}));  // not colours, not the last word of 2
  // Entry 2 stays out here too: its "colour" is ended by the end of the text, not by a space,
  // which is outcome 2.
  EXPECT_EQ(Search("colour*"), V({0, 1}));
  EXPECT_EQ(Search("colo?r"), V({0}));
  EXPECT_EQ(Search("sky"), V({0, 5}));  // "." folds to a space
}

// Digits in the text fold to spaces, so "abc123" leaves the word "abc" and 1984 leaves nothing to
// find. The search for it still succeeds, with an empty set. The 0 in "l0" comes from the plain
// form of &lm, not from a digit in the text: "&lm5" folds to "l0~" and a space.
TEST_F(FullTextDictionary, LettersOnlyDigitsNeverMatch) {
  EXPECT_EQ(Search("abc"), V({4}));
  EXPECT_EQ(Search("1984"), V({}));
  EXPECT_EQ(Search("and"), V({4, 5}));
  EXPECT_EQ(Search("l0"), V({7}));  // the pound sign's plain letters
}

// Other terms are matched against the folded text, where "&agcole" reads "e~~cole". Exact ones are
// matched against the source text, which keeps codes and capitals, so there "ecole" finds nothing
// and "Colour" fails for want of a capital in any entry.
TEST_F(FullTextDictionary, ExactTermsSeeTheTextAsWritten) {
  EXPECT_EQ(Search("ecole"), V({3}));
  EXPECT_EQ(Search("ecole", "", TermOperator::And, true), V({}));
  EXPECT_EQ(Search("&agcole", "", TermOperator::And, true), V({3}));
  EXPECT_EQ(Search("Colour", "", TermOperator::And, true), V({}));
  EXPECT_EQ(Search("colour", "", TermOperator::And, true), V({0}));
}

TEST_F(FullTextDictionary, Operators) {
  EXPECT_EQ(Search("apple", "red", TermOperator::And), V({5}));
  EXPECT_EQ(Search("apple", "colour", TermOperator::Or), V({0, 5, 6}));
  EXPECT_EQ(Search("apple", "red", TermOperator::Not), V({6}));
  EXPECT_EQ(Search("apple", "apple", TermOperator::Not), V({}));
  // An empty term on either side drops out and the query becomes a search for the other one alone,
  // whatever the operator.
  EXPECT_EQ(Search("", "apple"), V({5, 6}));
  EXPECT_EQ(m_dict.GetQueryMode(), QueryMode::One);
  EXPECT_EQ(Search("apple", "", TermOperator::Or), V({5, 6}));
  EXPECT_EQ(m_dict.GetQueryMode(), QueryMode::One);
  Search("apple", "red", TermOperator::Not);
  EXPECT_EQ(m_dict.GetQueryMode(), QueryMode::Not);
}

TEST_F(FullTextDictionary, EmptyTermsSearchNothing) {
  int32_t count = 0;
  // Leaves a match set of entries 0 and 1 behind, so that the check below can tell a set left
  // alone from one that was emptied.
  ASSERT_EQ(m_dict.SearchIndex("colour*", {}, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(m_dict.FullTextSearch("", "", false, false, TermOperator::Or, {}, &count),
            DictStatus::NotFound);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(m_dict.GetQueryMode(), QueryMode::None);
  EXPECT_EQ(Members(m_dict), V({0, 1}));  // untouched
  EXPECT_EQ(m_dict.FullTextSearch(nullptr, nullptr, false, false, TermOperator::Or, {}, &count),
            DictStatus::NotFound);
}

// The 45 letters match the 39-letter word only if cut to exactly 39: a longer term would not fit
// into the word, and a shorter one would end inside it and fail.
TEST_F(FullTextDictionary, LongTermsAreCutToThirtyNineCharacters) {
  const std::string word(39, 'q');
  std::vector<uint8_t> image =
      BuildImage(SourceBuilder().Add("k", Entry("k", " " + word + " x")).source);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  int32_t count = 0;
  const std::string longer(45, 'q');
  ASSERT_EQ(dict.FullTextSearch(longer.c_str(), "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  EXPECT_EQ(count, 1);
}

TEST_F(FullTextDictionary, ResultsDoNotDependOnTheCaches) {
  DictionaryFile uncached;
  uncached.TEST_SetCaching(false);
  ASSERT_EQ(OpenImage(uncached, m_image), DictStatus::Ok);
  for (const char* term : {"colour", "a*", "?pple", "&agcole", "the", "*"}) {
    for (bool exact : {false, true}) {
      for (int pass = 0; pass < 2; ++pass) {  // the second pass runs on the caches
        // Joining each term with "sky" by Or puts entries 0 and 5 in the set even where the term
        // itself finds nothing, as "ecole" style differences between exact and folded text may
        // cause.
        int32_t a = 0, b = 0;
        ASSERT_EQ(m_dict.FullTextSearch(term, "sky", exact, false, TermOperator::Or, {}, &a),
                  DictStatus::Ok);
        ASSERT_EQ(uncached.FullTextSearch(term, "sky", exact, false, TermOperator::Or, {}, &b),
                  DictStatus::Ok);
        EXPECT_EQ(a, b) << term;
        EXPECT_EQ(Members(m_dict), Members(uncached)) << term;
      }
    }
  }
  // A cached scan still empties the one-block entry cache.
  (void)FullText(m_dict, 0);
  // Taken after the fetch above has loaded the block of entry 0. The search then adds no read,
  // since its text is already cached, but fetching the same entry again costs one, which shows
  // that its block was dropped.
  const int reads = m_dict.TEST_BlockReads();
  int32_t count = 0;
  ASSERT_EQ(m_dict.FullTextSearch("colour", "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  EXPECT_EQ(m_dict.TEST_BlockReads(), reads);
  (void)FullText(m_dict, 0);
  EXPECT_EQ(m_dict.TEST_BlockReads(), reads + 1);
}

// The scan calls back at every step-th block, with step a tenth of the blocks rounded down but at
// least 1. So 3 blocks give positions 0 to 2, 25 blocks with step 2 give 0 to 12, and 60 with step
// 6 give 0 to 9: there can be more than ten calls.
TEST(FullTextProgress, ReportsEveryStepOfTheBlocks) {
  for (int entries : {3, 25, 60}) {
    SourceBuilder b;
    for (int i = 0; i < entries; ++i) b.Word("w" + std::to_string(i), " some words here ok");
    std::vector<uint8_t> image = BuildImage(b.source, {20, 0, 0});
    DictionaryFile dict;
    ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
    const int blocks = dict.TextBlockCount();
    ASSERT_EQ(blocks, entries);  // one entry a block
    const int step = std::max(1, blocks / 10);
    std::vector<int> expected;
    for (int j = 0; j < blocks; j += step) expected.push_back(j / step);
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<int> positions;
      int32_t count = 0;
      ASSERT_EQ(dict.FullTextSearch(
                    "words", "", false, false, TermOperator::And,
                    [&](int p) {
                      positions.push_back(p);
                      return true;
                    },
                    &count),
                DictStatus::Ok);
      EXPECT_EQ(count, entries);
      EXPECT_EQ(positions, expected) << entries << " entries, pass " << pass;
    }
  }
}

// A callback that returns false stops the scan before the block it was told
// about: the blocks before it stay marked, as after a read failure, and the
// next search is whole again (the caches are not left half filled).
TEST(FullTextProgress, StopEndsTheScanBeforeTheBlock) {
  // With this block target each entry gets its own block, so block and entry numbers coincide.
  // Stopping at position 3 means stopping before block 6, which leaves entries 0 to 5 marked.
  SourceBuilder b;
  for (int i = 0; i < 25; ++i) b.Word("w" + std::to_string(i), " some words here ok");
  std::vector<uint8_t> image = BuildImage(b.source, {20, 0, 0});
  for (bool caching : {true, false}) {
    // {position at which to stop, blocks scanned before it}; step is 2.
    for (const auto& [stopAt, scanned] : {std::pair{0, 0}, {3, 6}, {12, 24}}) {
      DictionaryFile dict;
      ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
      dict.TEST_SetCaching(caching);
      if (caching) {  // a cached scan stops the same way
        int32_t all = 0;
        ASSERT_EQ(dict.FullTextSearch("words", "", false, false, TermOperator::And, {}, &all),
                  DictStatus::Ok);
      }
      std::vector<int> positions;
      int32_t count = -1;
      const int stop = stopAt;  // a lambda may not capture a structured binding
      EXPECT_EQ(dict.FullTextSearch(
                    "words", "", false, false, TermOperator::And,
                    [&](int p) {
                      positions.push_back(p);
                      // True for the positions before the stop and false at the stop itself, so
                      // the last recorded position must be stopAt.
                      return p < stop;
                    },
                    &count),
                DictResult(DictStatus::Stopped, DictError::Stopped));
      EXPECT_EQ(positions.back(), stopAt);
      EXPECT_EQ(count, scanned);
      for (int32_t e = 0; e < 25; ++e) EXPECT_EQ(dict.IsMatch(e), e < scanned) << e;
      int32_t again = 0;
      EXPECT_EQ(dict.FullTextSearch("words", "", false, false, TermOperator::And, {}, &again),
                DictStatus::Ok);
      EXPECT_EQ(again, 25) << "caching " << caching << ", stopped at " << stopAt;
    }
  }
}

#ifndef NDEBUG
// Only the const members may be called from inside the scan.
TEST(FullTextProgressDeathTest, EntryFetchFromInsideTheScanIsCaught) {
  std::vector<uint8_t> image = BuildImage(SourceBuilder().Word("w", " some words").source);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  const auto fetch = [&](int) {
    uint16_t length = 0;
    (void)dict.GetEntryText(dict.EntryTextBuffer(), 0, EntryForm::Full, &length);
    return true;
  };
  int32_t count = 0;
  // The statement runs in a child process, and its error output must contain this text, so a crash
  // for some other reason does not pass.
  EXPECT_DEATH(
      (void)dict.FullTextSearch("words", "", false, false, TermOperator::And, fetch, &count),
      "inside its own scan");
}
#endif

// --- Hit marking -------------------------------------------------------------

TEST_F(FullTextDictionary, MarksNeighbouringHitsAsOneSpan) {
  // Entry 5 has one space between the two hits, so they share a pair of marks. In entry 6 the hit
  // in the headword is marked inside its element, after "{hw".
  Search("red", "apple", TermOperator::Or);
  EXPECT_EQ(Marked(5), "{hwboth} <red apple> and sky.");
  EXPECT_EQ(Marked(6), "{hw<apple>} an <apple> tree.");
  Search("colour*");
  EXPECT_EQ(Marked(1), "{hw<colours>} the <colours> we saw.");
}

// Only hits exactly one space apart are joined. "red  apple" has two spaces, and "apple; red" has
// a semicolon that folds to a space next to a real one, so both pairs stay apart.
TEST(HitMarking, TwoSpacesKeepTwoSpans) {
  std::vector<uint8_t> image =
      BuildImage(SourceBuilder().Add("k", Entry("k", " red  apple; red apple.")).source);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  int32_t count = 0;
  ASSERT_EQ(dict.FullTextSearch("red", "apple", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  char* buffer = dict.EntryTextBuffer();
  uint16_t length = 0;
  ASSERT_EQ(dict.GetEntryText(buffer, 0, EntryForm::Full, &length), DictStatus::Ok);
  ASSERT_EQ(dict.MarkHits(buffer, &length, 0), DictStatus::Ok);
  EXPECT_STREQ(buffer, "{hwk} <red>  <apple>; <red apple>.");
}

TEST_F(FullTextDictionary, NotMarksOnlyTheFirstTerm) {
  Search("apple", "tree", TermOperator::Not);
  EXPECT_EQ(Marked(5), "{hwboth} red <apple> and sky.");
}

TEST_F(FullTextDictionary, ExactMarksTheCodeAsWritten) {
  Search("&agcole", "", TermOperator::And, true);
  EXPECT_EQ(Marked(3), "{hw<&agcole>} a school (<&agcole>) here");
  // The folded term has five letters, but its match on "e~~cole" is seven positions long, so the
  // marks enclose the whole of "&agcole" in the real text.
  Search("ecole");
  EXPECT_EQ(Marked(3), "{hw<&agcole>} a school (<&agcole>) here");
}

TEST_F(FullTextDictionary, MarkingWithoutTermsOrEntry) {
  DictionaryFile fresh;
  ASSERT_EQ(OpenImage(fresh, m_image), DictStatus::Ok);
  char* buffer = fresh.EntryTextBuffer();
  uint16_t length = 0;
  ASSERT_EQ(fresh.GetEntryText(buffer, 0, EntryForm::Full, &length), DictStatus::Ok);
  ASSERT_EQ(fresh.MarkHits(buffer, &length, 0), DictStatus::Ok);
  EXPECT_EQ(std::string(buffer, length), m_source.entries[0]);
  EXPECT_EQ(fresh.MarkHits(buffer, &length, 99), DictStatus::NotFound);
  // Only the length is changed, to the full size of the buffer, and that alone must be refused.
  length = uint16_t(kEntryTextSize);
  EXPECT_EQ(fresh.MarkHits(buffer, &length, 0), DictStatus::LimitExceeded);
}

TEST(HitMarking, TooManyHitsLeaveTheTextUnmarked) {
  // Each " ab " is four characters with one hit, and the two spaces between neighbours keep the
  // spans separate. That makes 12500 hits here, whose marks would bring the text to about 75000
  // characters, more than a uint16_t length can hold.
  std::string body;
  while (body.size() < 50000) body += " ab ";
  std::string shortBody;
  while (shortBody.size() < 20000) shortBody += " ab ";
  std::vector<uint8_t> image =
      BuildImage(SourceBuilder().Add("k", Entry("k", body)).Add("s", Entry("s", shortBody)).source);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  int32_t count = 0;
  ASSERT_EQ(dict.FullTextSearch("ab", "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  char* buffer = dict.EntryTextBuffer();
  uint16_t length = 0;
  ASSERT_EQ(dict.GetEntryText(buffer, 0, EntryForm::Full, &length), DictStatus::Ok);
  // MarkHits works in place, so a copy is needed to show that a refusal leaves both text and
  // length as they were.
  const std::string original(buffer, length);
  EXPECT_EQ(dict.MarkHits(buffer, &length, 0), DictStatus::LimitExceeded);
  EXPECT_EQ(std::string(buffer, length), original);

  ASSERT_EQ(dict.GetEntryText(buffer, 1, EntryForm::Full, &length), DictStatus::Ok);
  const uint16_t before = length;
  EXPECT_EQ(dict.MarkHits(buffer, &length, 1), DictStatus::Ok);
  // 20000 characters hold 5000 hits, and each adds two characters, one mark on either side.
  EXPECT_EQ(length, before + 2 * 5000);
}

}  // namespace
}  // namespace lexvra

// Headword-key and word-index searches, the lookup ladders and the match set.
#include "engine/DictionaryFile.h"
#include "engine/Lookup.h"
#include "tests/engine/EngineTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

using namespace testing;
using V = std::vector<int32_t>;

// The flags stand in the order case folding, accent folding, dropping punctuation. Each set below
// turns on one step more than a plain comparison needs, and the tests pick the set that tells one
// fold from another.
constexpr FoldOptions kNone{false, false, false};
constexpr FoldOptions kCaseAccents{true, true, false};
constexpr FoldOptions kAll{true, true, true};

// Expected results are entry numbers, which follow the order of the Word calls from 0. A word
// added anywhere but at the end shifts the numbers in the tests and in the records.
class IndexDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    SourceBuilder b;
    b.Word("ab");         // 0
    b.Word("abc");        // 1
    b.Word("abcd");       // 2
    b.Word("&aabbe");     // 3: capital A with acute accent, then bbe
    b.Word("ice-cream");  // 4
    b.Word("abcdef");     // 5
    b.Word("Zebra");      // 6
    b.Word("x&afy");      // 7: a symbol between letters
    b.Word("abc");        // 8: a second abc
    b.Record("run:9,3")   // listed entries
        .Record("ran:3,10")
        .Record("walk:")                           // lists nothing
        .Record("rxn:99,999999999999999999999,5")  // out of range, huge
        .Record("Rbn:7")
        .Record("no colon")
        .Record("r&aan:2x4,,6");
    // Tiny blocks spread nine keys and seven records over several blocks, so a search has to carry
    // its entry numbers across block edges. The two asserts on block counts below keep that true
    // if the data changes.
    m_image = BuildImage(b.source, {60, 12, 14});
    ASSERT_EQ(OpenImage(m_dict, m_image), DictStatus::Ok);
    ASSERT_GT(m_dict.HeadwordBlockCount(), 3);
    ASSERT_GT(m_dict.IndexBlockCount(), 3);
  }

  // The count starts at -1 so that a search that never writes it is noticed. It is then held
  // against the members read back from the match set, which ties the two results of a search
  // together.
  V Find(const char* pattern, FoldOptions o = kNone, IndexKind index = IndexKind::Headwords) {
    int32_t count = -1;
    EXPECT_EQ(m_dict.SearchIndex(pattern, o, index, &count), DictStatus::Ok);
    const V members = Members(m_dict);
    EXPECT_EQ(count, int32_t(members.size()));
    return members;
  }
  // The start value -2 is neither an entry nor the -1 that means no headword matches.
  int32_t First(const char* pattern, FoldOptions o = kNone) {
    int32_t entry = -2;
    EXPECT_EQ(m_dict.FindFirstHeadword(pattern, o, &entry), DictStatus::Ok);
    return entry;
  }

  // Kept beside the dictionary so that a test can open a second DictionaryFile on the same bytes.
  std::vector<uint8_t> m_image;
  DictionaryFile m_dict;
};

// A question mark takes exactly one character, so "ab?" finds both entries keyed abc but not ab or
// abcd. A star may take nothing, so "ab*" includes ab itself. The empty pattern matches no key
// here, and "zebra" misses Zebra because case is kept.
TEST_F(IndexDictionary, Wildcards) {
  EXPECT_EQ(Find("ab?"), V({1, 8}));
  EXPECT_EQ(Find("ab*"), V({0, 1, 2, 5, 8}));
  EXPECT_EQ(Find("*"), V({0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Find("*d*"), V({2, 5}));
  EXPECT_EQ(Find("abc"), V({1, 8}));
  EXPECT_EQ(Find("zebra"), V({}));
  EXPECT_EQ(Find(""), V({}));
}

// The options fold the stored key, and the pattern has to be written in the folded form. For entry
// 3 the key is "&aabbe" unfolded, "&bjbbe" with case folded, "Abbe" with accents folded, and
// "abbe" with both.
TEST_F(IndexDictionary, AccentsAndCase) {
  EXPECT_EQ(Find("abbe", kCaseAccents), V({3}));
  EXPECT_EQ(Find("abbe"), V({}));
  EXPECT_EQ(Find("&aabbe"), V({3}));
  EXPECT_EQ(Find("&bjbbe", {true, false, false}), V({3}));
  EXPECT_EQ(Find("Abbe", {false, true, false}), V({3}));
  EXPECT_EQ(Find("zebra", kCaseAccents), V({6}));
}

// With punctuation kept the key of entry 4 has its hyphen, so "icecream*" fails at the fourth
// character. Dropping it gives "icecream". The symbol code in x&afy follows the same rule: kept as
// a code, or gone to leave "xy".
TEST_F(IndexDictionary, Punctuation) {
  EXPECT_EQ(Find("icecream*", kCaseAccents), V({}));
  EXPECT_EQ(Find("icecream", kAll), V({4}));
  EXPECT_EQ(Find("ice-cream", kCaseAccents), V({4}));
  EXPECT_EQ(Find("xy", kAll), V({7}));  // the symbol vanishes
  EXPECT_EQ(Find("x&afy", kCaseAccents), V({7}));
}

// FindFirstHeadword shares the patterns of SearchIndex but must not touch its match set: after
// four calls the members of "ab*" are still there. "abc?*" needs at least one character after abc,
// so it passes over entry 1 and gives abcd.
TEST_F(IndexDictionary, FindFirstGivesTheLowestEntryAndLeavesTheMatchSet) {
  EXPECT_EQ(Find("ab*"), V({0, 1, 2, 5, 8}));
  EXPECT_EQ(First("abc"), 1);
  EXPECT_EQ(First("abc?*"), 2);
  EXPECT_EQ(First("*a"), 6);
  EXPECT_EQ(First("nothing"), -1);
  EXPECT_EQ(Members(m_dict), V({0, 1, 2, 5, 8}));
}

// The key of a record ends at its colon, and the digits after it are entry numbers from 0, so 9 is
// already past the last of the nine entries. For "r?n" both run and ran list 3, which counts once,
// and rxn adds 5.
TEST_F(IndexDictionary, WordIndexCountsEachEntryOnce) {
  EXPECT_EQ(Find("r?n", kNone, IndexKind::Words), V({3, 5}));  // 9, 10, 99.. are no entries
  EXPECT_EQ(Find("run", kNone, IndexKind::Words), V({3}));
  EXPECT_EQ(Find("walk", kNone, IndexKind::Words), V({}));
  EXPECT_EQ(Find("no colon", kNone, IndexKind::Words), V({}));
  EXPECT_EQ(Find("rbn", kCaseAccents, IndexKind::Words), V({7}));
  EXPECT_EQ(Find("rbn", kNone, IndexKind::Words), V({}));
  // In "r&aan:2x4,,6" whatever is not a digit separates numbers, so it lists 2, 4 and 6, and the
  // empty place between the commas adds nothing. The record "ran:3,10" adds 3.
  EXPECT_EQ(Find("ran", kCaseAccents, IndexKind::Words), V({2, 3, 4, 6}));  // r&aan too
  EXPECT_EQ(Find("*", kNone, IndexKind::Words), V({2, 3, 4, 5, 6, 7}));
}

// The fixture's dictionary runs all the searches in turn, so later ones can use what earlier ones
// kept, while the other has caching turned off before it opens the image. Count, members and first
// headword must agree throughout.
TEST_F(IndexDictionary, ResultsDoNotDependOnTheCaches) {
  DictionaryFile uncached;
  uncached.TEST_SetCaching(false);
  ASSERT_EQ(OpenImage(uncached, m_image), DictStatus::Ok);
  const char* patterns[] = {"ab*", "*", "?b*", "abbe", "icecream", "r*n", "x*", "", "*e*"};
  for (IndexKind index : {IndexKind::Headwords, IndexKind::Words}) {
    // The bits of o run through all eight option sets: bit 0 folds case, bit 1 folds accents, bit
    // 2 drops punctuation.
    for (int o = 0; o < 8; ++o) {
      const FoldOptions options{(o & 1) != 0, (o & 2) != 0, (o & 4) != 0};
      for (const char* pattern : patterns) {
        int32_t a = 0, b = 0;
        ASSERT_EQ(m_dict.SearchIndex(pattern, options, index, &a), DictStatus::Ok);
        ASSERT_EQ(uncached.SearchIndex(pattern, options, index, &b), DictStatus::Ok);
        EXPECT_EQ(a, b) << pattern;
        EXPECT_EQ(Members(m_dict), Members(uncached)) << pattern << " options " << o;
        if (index == IndexKind::Headwords) {
          ASSERT_EQ(m_dict.FindFirstHeadword(pattern, options, &a), DictStatus::Ok);
          ASSERT_EQ(uncached.FindFirstHeadword(pattern, options, &b), DictStatus::Ok);
          EXPECT_EQ(a, b) << pattern;
        }
      }
    }
  }
}

// The stored key is cut to 88 characters, here 60 k and 28 m, while the pattern is not cut to fit.
// So the first 88 letters match, but 89 letters or the full 100 do not, even though the word is in
// the file.
TEST(IndexSearch, LongKeysAreMatchedOnTheirFirstEightyEightCharacters) {
  const std::string key = std::string(60, 'k') + std::string(40, 'm');  // 100 letters
  std::vector<uint8_t> image = BuildImage(SourceBuilder().Add(key, Entry("long")).source);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  int32_t count = 0;
  const std::string first88 = key.substr(0, 88);
  ASSERT_EQ(dict.SearchIndex(first88.c_str(), kNone, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(dict.SearchIndex(key.substr(0, 89).c_str(), kNone, IndexKind::Headwords, &count),
            DictStatus::Ok);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(dict.SearchIndex(key.c_str(), kNone, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(count, 0);
  // The star takes the empty rest after the 88 characters, so a cut key is still found by its
  // start.
  ASSERT_EQ(dict.SearchIndex((first88 + "*").c_str(), kNone, IndexKind::Headwords, &count),
            DictStatus::Ok);
  EXPECT_EQ(count, 1);
}

// The results are written even when the call fails: 0 for the count and -1 for the entry, in place
// of the 3 set before. A caller never reads a stale number.
TEST(IndexSearch, NotOpen) {
  DictionaryFile dict;
  int32_t value = 3;
  EXPECT_EQ(dict.SearchIndex("*", kNone, IndexKind::Words, &value), DictStatus::NotOpen);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(dict.FindFirstHeadword("*", kNone, &value), DictStatus::NotOpen);
  EXPECT_EQ(value, -1);
}

// --- Lookup ladders ------------------------------------------------------

class Ladders : public ::testing::Test {
 protected:
  // The data keeps the rungs apart: Apple and apple differ by case alone, the key &agcole needs
  // both folds to become ecole, and Ran, r&bjn and walked stand only in the word index, which
  // points them at unrelated entries.
  void SetUp() override {
    SourceBuilder b;
    b.Word("abacus");     // 0
    b.Word("abcd");       // 1
    b.Word("abcx");       // 2
    b.Word("Apple");      // 3
    b.Word("apple");      // 4
    b.Word("&agcole");    // 5: capital E acute, then cole
    b.Word("ice-cream");  // 6
    b.Word("zulu");       // 7
    b.Record("Ran:7").Record("r&bjn:1").Record("walked:6").Record("caf\xE9:0");
    m_image = BuildImage(b.source, {0, 20, 10});
    ASSERT_EQ(OpenImage(m_dict, m_image), DictStatus::Ok);
  }
  // A wildcard search leaves its hits in the match set of m_dict, so a test reads Members right
  // after this call, before another search replaces them.
  TypedLookup Typed(const char* text) {
    TypedLookup r;
    EXPECT_EQ(SearchBarLookup(m_dict, text, &r), DictStatus::Ok);
    return r;
  }
  int32_t Look(const char* word, LookupLadder ladder) {
    int32_t entry = -2;
    EXPECT_EQ(LookupWord(m_dict, word, ladder, &entry), DictStatus::Ok);
    return entry;
  }
  // Takes the same arguments as Look, so a test can hold the ladder alone against the ladder with
  // its retry.
  int32_t LookAnyCase(const char* word, LookupLadder ladder) {
    int32_t entry = -2;
    EXPECT_EQ(LookupWordAnyCase(m_dict, word, ladder, &entry), DictStatus::Ok);
    return entry;
  }
  std::vector<uint8_t> m_image;
  DictionaryFile m_dict;
};

// When no key starts with the text, it is shortened from its end: "abcz" falls back to "abc", and
// "zz" to "z". It stops before the empty text, which would match every key, so "qa" gives -1 and
// not entry 0.
TEST_F(Ladders, SearchBarPrefixLadder) {
  EXPECT_EQ(Typed("abcz").entry, 1);  // nothing starts with abcz; abcd is the first abc
  EXPECT_EQ(Typed("abcz").kind, TypedLookup::Kind::Entry);
  EXPECT_EQ(Typed("ABCX").entry, 2);
  EXPECT_EQ(Typed("icecream").entry, 6);  // punctuation dropped from the keys
  EXPECT_EQ(Typed("Ice-Cr").entry, 6);
  // The literal is split because a hex escape takes all the hex digits that follow, and the c of
  // "co" is one.
  EXPECT_EQ(Typed("\xC9"
                  "co")
                .entry,
            5);  // typed É folds to e
  EXPECT_EQ(Typed("q").entry, -1);
  EXPECT_EQ(Typed("qa").entry, -1);
  EXPECT_EQ(Typed("b").entry, -1);
  EXPECT_EQ(Typed("zz").entry, 7);
}

TEST_F(Ladders, SearchBarWildcardsAndEmptyText) {
  TypedLookup r = Typed("ab*");
  EXPECT_EQ(r.kind, TypedLookup::Kind::Hits);
  EXPECT_EQ(r.hits, 3);
  EXPECT_EQ(Members(m_dict), V({0, 1, 2}));
  // A wildcard search without matches is still of kind Hits, with a count of 0. Kind None is for
  // text that leaves nothing to look up, such as the blank, hyphen and apostrophe below.
  r = Typed("icecream*");  // punctuation kept for wildcards
  EXPECT_EQ(r.kind, TypedLookup::Kind::Hits);
  EXPECT_EQ(r.hits, 0);
  r = Typed("APPL?");
  EXPECT_EQ(r.hits, 2);
  r = Typed(" -'");
  EXPECT_EQ(r.kind, TypedLookup::Kind::None);
  r = Typed("");
  EXPECT_EQ(r.kind, TypedLookup::Kind::None);
  // Overlong text is cut and then shortened like any other, down to "a", whose first entry is
  // abacus.
  const std::string longText(5000, 'a');
  r = Typed(longText.c_str());
  EXPECT_EQ(r.kind, TypedLookup::Kind::Entry);
  EXPECT_EQ(r.entry, 0);
  // The bar reads 49 characters: a wildcard after them is never seen.
  r = Typed((std::string(49, 'a') + "*").c_str());
  EXPECT_EQ(r.kind, TypedLookup::Kind::Entry);
  // With 48 letters the star is the 49th character, the last one read, so this is a wildcard
  // search again.
  r = Typed((std::string(48, 'a') + "*").c_str());
  EXPECT_EQ(r.kind, TypedLookup::Kind::Hits);
}

TEST_F(Ladders, QuickLookupTriesEachRungInTurn) {
  EXPECT_EQ(Look("Apple", LookupLadder::QuickLookup), 3);  // exact key
  // No key is exactly APPLE. The lower-cased word matches entry 4 before the folded rung is tried,
  // which would have given Apple, entry 3.
  EXPECT_EQ(Look("APPLE", LookupLadder::QuickLookup), 4);  // lower-cased word
  EXPECT_EQ(Look("ecole", LookupLadder::QuickLookup), 5);  // case and accents
  // No headword matches, folded or not. In the word index both forms fold to ran and list entries
  // 1 and 7, of which the lowest is given.
  EXPECT_EQ(Look("ran", LookupLadder::QuickLookup), 1);    // word index: r&bjn and Ran
  // The folded keys are in lower case, so Ran as typed cannot equal them, and the lower-cased word
  // is tried on the headword keys alone.
  EXPECT_EQ(Look("Ran", LookupLadder::QuickLookup), -1);   // the word itself is not folded
  EXPECT_EQ(Look("zulu", LookupLadder::QuickLookup), 7);
}

TEST_F(Ladders, EntryClickAndGames) {
  EXPECT_EQ(Look("APPLE", LookupLadder::EntryClick), -1);  // no lower-cased rung
  EXPECT_EQ(Look("apple", LookupLadder::EntryClick), 4);
  EXPECT_EQ(Look("ecole", LookupLadder::EntryClick), 5);
  EXPECT_EQ(Look("walked", LookupLadder::EntryClick), 6);
  // With case kept, r&bjn becomes ran but Ran stays Ran, so the two spellings lead to different
  // entries, 1 and 7.
  EXPECT_EQ(Look("ran", LookupLadder::Games), 1);  // accents folded, case kept
  EXPECT_EQ(Look("Ran", LookupLadder::Games), 7);
  EXPECT_EQ(Look("apple", LookupLadder::Games), -1);  // headword keys are not asked
}

// The ladder runs first on the word as given and again in lower case only if that finds nothing.
// Rows whose two numbers differ are found by the retry alone. RAN stays unfound for Games,
// although that ladder finds ran, because it gets no retry.
TEST_F(Ladders, AnyCaseRetriesTheLadderOnTheLowerCasedWord) {
  struct Case {
    const char* word;
    LookupLadder ladder;
    int32_t ladderFinds;  // LookupWord alone
    int32_t anyCaseFinds;
  };
  const Case cases[] = {
      {"Apple", LookupLadder::QuickLookup, 3, 3},  // found at once: no retry
      {"APPLE", LookupLadder::QuickLookup, 4, 4},
      {"ECOLE", LookupLadder::QuickLookup, -1, 5},   // headword keys, case and accents
      {"WALKED", LookupLadder::QuickLookup, -1, 6},  // word index
      {"RAN", LookupLadder::QuickLookup, -1, 1},
      {"CAF\xC9", LookupLadder::QuickLookup, -1, 0},  // Windows-1252 capital lower-cased
      {"APPLE", LookupLadder::EntryClick, -1, 4},
      {"Walked", LookupLadder::EntryClick, -1, 6},
      {"RAN", LookupLadder::Games, -1, -1},  // the games keep case
      {"QUUX", LookupLadder::QuickLookup, -1, -1},
      {"quux", LookupLadder::QuickLookup, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Look(c.word, c.ladder), c.ladderFinds) << c.word << " ladder " << int(c.ladder);
    EXPECT_EQ(LookAnyCase(c.word, c.ladder), c.anyCaseFinds)
        << c.word << " ladder " << int(c.ladder);
  }
  // A word too long for the retry's buffer is looked up once, as given.
  const std::string longWord(5000, 'A');
  EXPECT_EQ(LookAnyCase(longWord.c_str(), LookupLadder::QuickLookup), -1);
}

TEST(LadderStatus, NoDictionary) {
  DictionaryFile dict;
  TypedLookup r;
  EXPECT_EQ(SearchBarLookup(dict, "abc", &r), DictStatus::NotOpen);
  // Empty text is settled before the dictionary is asked, so it gives Ok and kind None even with
  // no file open.
  EXPECT_EQ(SearchBarLookup(dict, "", &r), DictStatus::Ok);
  EXPECT_EQ(r.kind, TypedLookup::Kind::None);
  int32_t entry = 5;
  EXPECT_EQ(LookupWord(dict, "abc", LookupLadder::QuickLookup, &entry), DictStatus::NotOpen);
  EXPECT_EQ(entry, -1);
  entry = 5;
  EXPECT_EQ(LookupWordAnyCase(dict, "ABC", LookupLadder::QuickLookup, &entry), DictStatus::NotOpen);
  EXPECT_EQ(entry, -1);
}

// --- Match set -------------------------------------------------------------

// Entries whose key is "hit" are the members after SearchIndex("hit").
class MatchSetTest : public ::testing::Test {
 protected:
  // Keys are replaced in the source before the image is built, so the search marks exactly the
  // listed entries. The list must hold distinct numbers below the entry count: a duplicate would
  // make the count check fail.
  void Load(int entries, const std::vector<int32_t>& members) {
    SourceBuilder b;
    for (int i = 0; i < entries; ++i) b.Word("miss");
    for (int32_t m : members) b.source.keys[m] = "hit";
    m_image = BuildImage(b.source);
    ASSERT_EQ(OpenImage(m_dict, m_image), DictStatus::Ok);
    int32_t count = 0;
    ASSERT_EQ(m_dict.SearchIndex("hit", kNone, IndexKind::Headwords, &count), DictStatus::Ok);
    ASSERT_EQ(count, int32_t(members.size()));
  }
  // A rank without a match leaves the output alone, so callers expecting NotFound also expect the
  // -2 set here.
  int32_t Nth(int32_t rank, DictStatus expected = DictStatus::Ok) {
    int32_t entry = -2;
    EXPECT_EQ(m_dict.GetNthMatch(rank, &entry), expected);
    return entry;
  }
  std::vector<uint8_t> m_image;
  DictionaryFile m_dict;
};

TEST_F(MatchSetTest, RanksAndRows) {
  Load(20, {3, 9, 10, 15});
  EXPECT_EQ(Nth(0), 3);
  EXPECT_EQ(Nth(2), 10);
  EXPECT_EQ(Nth(3), 15);  // bit 7 of byte 1
  EXPECT_EQ(Nth(4, DictStatus::NotFound), -2);
  EXPECT_EQ(Nth(-1, DictStatus::NotFound), -2);
  int32_t rows[4];
  // Rows are consecutive ranks from the first argument, and ranks outside the set give -1. Here
  // ranks 2 to 5 give 10, 15 and two blanks; from -1, the blank comes first.
  m_dict.GetMatchRows(2, 4, rows);
  EXPECT_EQ(V(rows, rows + 4), V({10, 15, -1, -1}));
  m_dict.GetMatchRows(-1, 3, rows);
  EXPECT_EQ(V(rows, rows + 3), V({-1, 3, 9}));
}

TEST_F(MatchSetTest, SaveAndRestore) {
  Load(20, {3, 9, 10});
  // The 5 is the caller's own number, kept with the set and handed back by RestoreMatchSet. It
  // differs from the three matches on purpose, so that a recomputed count would show.
  m_dict.SaveMatchSet(5);
  int32_t count = 0;
  ASSERT_EQ(m_dict.SearchIndex("miss", kNone, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(count, 17);
  EXPECT_EQ(m_dict.RestoreMatchSet(), 5);
  EXPECT_EQ(Members(m_dict), V({3, 9, 10}));

  // After a reset, restoring marks all entries and returns their number, 20, instead of a saved
  // value.
  m_dict.ResetSavedMatchSet();
  EXPECT_EQ(m_dict.RestoreMatchSet(), 20);
  V all;
  for (int32_t i = 0; i < 20; ++i) all.push_back(i);
  EXPECT_EQ(Members(m_dict), all);  // bits 20 to 23 of the last byte stay clear
}

// At one bit an entry, 65800 entries fill 8225 bytes exactly, and 65799 round up to the same size,
// so both reach the capacity while differing in the last bit.
TEST(MatchSetCapacity, AllEntriesOfTheLargestFiles) {
  for (int32_t entries : {65800, 65799}) {
    // No search is run on this image. Reset and restore fill the match set, so the blocks need no
    // real keys.
    std::vector<uint8_t> image =
        AssembleImage(EmptyBlocksRegion(1, uint32_t(entries)),
                      EmptyBlocksRegion(1, uint32_t(entries)), EmptyBlocksRegion(0));
    DictionaryFile dict;
    ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
    dict.ResetSavedMatchSet();
    EXPECT_EQ(dict.RestoreMatchSet(), entries);
    EXPECT_EQ(dict.MatchSetBytes(), kMatchSetCapacity);
    EXPECT_TRUE(dict.IsMatch(65798));
    // Entry 65799 is bit 7 of byte 8224. In the smaller file it lies past the end, and must be
    // clear though its byte is in use.
    EXPECT_EQ(dict.IsMatch(65799), entries == 65800);
    int32_t entry = -1;
    // Ranks 65535 and 65536 lie on either side of the 16-bit limit; a rank or entry held in 16
    // bits would wrap to 0 at the second.
    ASSERT_EQ(dict.GetNthMatch(65535, &entry), DictStatus::Ok);
    EXPECT_EQ(entry, 65535);
    ASSERT_EQ(dict.GetNthMatch(65536, &entry), DictStatus::Ok);
    EXPECT_EQ(entry, 65536);
    ASSERT_EQ(dict.GetNthMatch(entries - 1, &entry), DictStatus::Ok);
    EXPECT_EQ(entry, entries - 1);
    EXPECT_EQ(dict.GetNthMatch(entries, &entry), DictStatus::NotFound);
  }
}

// GetMatchRows returns no status, so with no file open it has to overwrite the caller's rows with
// -1.
TEST(MatchSetClosed, AnswersNothing) {
  DictionaryFile dict;
  int32_t entry = -2;
  EXPECT_EQ(dict.GetNthMatch(0, &entry), DictStatus::NotOpen);
  int32_t rows[2] = {7, 7};
  dict.GetMatchRows(0, 2, rows);
  EXPECT_EQ(V(rows, rows + 2), V({-1, -1}));
}

}  // namespace
}  // namespace lexvra

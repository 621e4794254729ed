// The games word list: the file, its scrambling, the lookups, and the
// shared helpers RandomIndex and CanMakeFromLetters.
#include "games/GameWordList.h"
#include "tests/games/GameTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace lexvra::games {
namespace {

using test::MakeWordList;
using test::TempDir;

// Covers the word list from raw bytes to lookup, then two helpers the games share. Small lists
// come from MakeWordList, while the layout and loading tests build a GameWordList straight from
// its section sizes. Those sizes fix where a section starts, so an image has to be laid out with
// the same sizes as the list that loads it. StandardImage does this for the loading test by
// measuring a default list, writing plain records and scrambling them last. The fixture words give
// two or more words for each length from 1 to 10, so a section's first and last records differ.
const std::vector<std::string> kFixture = {
    "a",        "i",         "o",         "am",         "an",        "ye",      "ace",
    "cat",      "zoo",       "bead",      "cats",       "zany",      "adopt",   "stare",
    "zebra",    "abacus",    "silent",    "zenith",     "abandon",   "zymotic", "aardvark",
    "zucchini", "abdominal", "zoologist", "abbreviate", "zoological"};

TEST(GameWordList, FindsFirstAndLastRecordOfEverySection) {
  auto list = MakeWordList(kFixture);
  for (int len = 1; len <= 10; ++len) {
    const GameSectionView s = GameSection(*list, len);
    // Stops the test before s.count - 1 is used: the count is unsigned, so an empty section would
    // wrap to a huge index.
    ASSERT_GE(s.count, 2u) << len;
    // A record is its letters plus one zero byte, so three-letter words lie 4 bytes apart.
    EXPECT_EQ(s.width, std::uint32_t(len + 1));
    for (std::uint32_t i : {0u, s.count - 1}) {
      std::string word(s.Record(i), std::size_t(len));
      EXPECT_EQ(s.Record(i)[len], '\0');
      EXPECT_TRUE(FindGameWord(*list, word.c_str(), len)) << word;
    }
  }
}

TEST(GameWordList, LooksOnlyInTheSectionOfTheGivenLength) {
  auto list = MakeWordList(kFixture);
  struct Case {
    const char* word;
    int len;
    bool found;
  } cases[] = {
      {"cat", 3, true},         {"cat", 4, false},          {"cats", 3, false}, {"Cat", 3, false},
      {"CAT", 3, false},        {"ca", 2, false},           {"", 0, false},     {"cat", 0, false},
      {"cat", 11, false},       {"cat", -1, false},         {"aab", 3, false},  {"zzz", 3, false},
      {"zoological", 10, true}, {"zoologicals", 11, false},
  };
  // The length picks the section, so "cat" with length 4 is sought among four-letter words and
  // missed. "aab" sorts before the first three-letter word, "ace", and "zzz" after the last,
  // "zoo", which tries both ends of the search.
  for (const Case& c : cases)
    EXPECT_EQ(FindGameWord(*list, c.word, c.len), c.found) << c.word << " " << c.len;
  // Lengths outside 1 to 10 must give an empty section, so callers may ask without checking the
  // range first.
  EXPECT_EQ(GameSection(*list, 11).count, 0u);
  EXPECT_EQ(GameSection(*list, 0).count, 0u);
}

TEST(GameWordList, StandardLayoutMatchesTheFileTable) {
  GameWordList list;
  EXPECT_EQ(list.DataSize(), 796108u);
  // Indexed by word length, with entry 0 unused. Section 3 starts at 258 because the 82 two-letter
  // records before it take 3 bytes each: 12 + 246.
  const std::size_t offsets[] = {0, 0, 12, 258, 3494, 20159, 62333, 143442, 275546, 443135, 623045};
  std::uint32_t total = 0;
  for (int len = 1; len <= 10; ++len) {
    const GameSectionView s = list.Section(len);
    EXPECT_EQ(std::size_t(s.first - list.Section(1).first), offsets[len]) << len;
    total += s.count;
  }
  EXPECT_EQ(total, 91704u);
}

TEST(GameWordList, ScramblingKeyFallsByKFromByteToByte) {
  // Zero input makes the output depend on position alone, and 700 bytes is long enough for the
  // byte arithmetic to wrap past 256 repeatedly.
  std::vector<std::uint8_t> bytes(700, 0);
  ScrambleGameWords(bytes.data(), bytes.size());
  // Byte 0 holds K, byte 1 holds 0 and byte 2 holds -K; the cast reduces the product modulo 256.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    ASSERT_EQ(bytes[i], std::uint8_t(kGameWordsKey * (1 - std::int64_t(i)))) << i;
  // A second pass must undo the first, so one function both scrambles and restores.
  ScrambleGameWords(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(700, 0));
}

// A scrambled standard-size image whose records are all "z...z" except the
// first of section 3, "cat".
std::string StandardImage() {
  // Used as a ruler for offsets and counts; its own records are never read.
  GameWordList layout;
  // The zero fill supplies the byte that ends each record, since the loop below writes just the
  // letters.
  std::vector<std::uint8_t> plain(layout.DataSize(), 0);
  for (int len = 1; len <= 10; ++len) {
    const GameSectionView s = layout.Section(len);
    const std::size_t base = std::size_t(s.first - layout.Section(1).first);
    for (std::uint32_t i = 0; i < s.count; ++i)
      for (int k = 0; k < len; ++k) plain[base + std::size_t(i) * s.width + k] = 'z';
  }
  const std::size_t third = std::size_t(layout.Section(3).first - layout.Section(1).first);
  // "cat" sorts before "zzz", so the section stays in ascending order.
  std::copy_n("cat", 3, plain.begin() + std::ptrdiff_t(third));
  ScrambleGameWords(plain.data(), plain.size());
  return std::string(plain.begin(), plain.end());
}

TEST(GameWordList, LoadsWholeFilesAndLongerOnesButNotShorterOnes) {
  TempDir dir;
  const std::string image = StandardImage();
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"exact", image, true},
      {"one-longer", image + "x", true},
      {"much-longer", image + std::string(5000, '\x7f'), true},
      {"one-short", image.substr(0, image.size() - 1), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, so words from an earlier load cannot satisfy the lookups.
    GameWordList list;
    const std::string path = dir.Write(c.name, c.bytes);
    EXPECT_EQ(LoadGameWords(path, &list), c.loads) << c.name;
    if (c.loads) {
      EXPECT_TRUE(FindGameWord(list, "cat", 3)) << c.name;
      // Reaches the last section, which shows that surplus bytes after the image do not disturb
      // the end of the data.
      EXPECT_TRUE(FindGameWord(list, "zzzzzzzzzz", 10)) << c.name;
    }
  }
  GameWordList list;
  EXPECT_FALSE(LoadGameWords(dir.Path() + "/absent.gdb", &list));
  EXPECT_FALSE(LoadGameWords(dir.Path(), &list));  // a folder
}

TEST(GameWordList, ToleratesAnyBytesOfTheRightSize) {
  // No checksum: garbage loads, and every lookup and scan stays inside the
  // buffer whatever the records hold.
  GameWordCounts counts{0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0};
  GameWordList list(counts);
  std::vector<std::uint8_t> junk(list.DataSize());
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = std::uint8_t(i * 37 + 11);
  ASSERT_TRUE(list.LoadScrambled(junk.data(), junk.size()));
  // The results are dropped because junk has no right answer; lengths 0 and 11 sit just outside
  // the valid range.
  for (int len = 0; len <= 11; ++len) (void)FindGameWord(list, "abcdefghij", len);
  // Where char is signed this byte is negative, so using it directly as a table index would read
  // out of bounds. It is refused even though the supply holds the same byte.
  EXPECT_FALSE(CanMakeFromLetters("\xff", "\xff"));
}

TEST(RandomIndex, StaysBelowTheCount) {
  GameRandom random(12345);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(RandomIndex(random, 1), 0);
  for (int n : {2, 3, 7, 96, 17991, 32767}) {
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      int r = RandomIndex(random, n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
      seen.insert(r);
    }
    // With 20,000 draws, each of 96 values is expected about 208 times, so a gap would mean a real
    // bias. Larger counts get too few draws for this check.
    if (n <= 96) {
      EXPECT_EQ(int(seen.size()), n) << n;
    }
  }
}

TEST(RandomIndex, GeneratorIsFifteenBitsAndRepeatsForASeed) {
  GameRandom a(99), b(99), c(100);
  int max = 0, differ = 0;
  for (int i = 0; i < 100000; ++i) {
    int x = a.Next();
    ASSERT_EQ(x, b.Next());
    ASSERT_GE(x, 0);
    ASSERT_LE(x, 32767);
    max = std::max(max, x);
    // c is drawn on every round, which keeps the three generators at the same step.
    differ += x != c.Next();
  }
  EXPECT_GT(max, 32700);
  // Two unrelated 15-bit streams agree about once in 32,768 draws, so the limit leaves ample room.
  EXPECT_GT(differ, 90000);
}

TEST(CanMakeFromLetters, CountsEveryLetterOnce) {
  struct Case {
    const char* word;
    const char* supply;
    bool ok;
  } cases[] = {
      {"eel", "ell", false},   {"eel", "lee", true},    {"", "", true},
      {"", "abc", true},       {"a", "", false},        {"cat", "tacx", true},
      {"tact", "tac", false},  {"cat", "c-a t!", true}, {"Cat", "cat", false},
      {"ca t", "cat ", false}, {"zz", "zaz", true},     {"listen", "silent", true},
  };
  // "eel" needs two e's and "ell" has one. Spaces and punctuation in the supply are passed over,
  // but in the word they make it impossible, as a capital does.
  for (const Case& c : cases)
    EXPECT_EQ(CanMakeFromLetters(c.word, c.supply), c.ok) << c.word << "/" << c.supply;
}

}  // namespace
}  // namespace lexvra::games

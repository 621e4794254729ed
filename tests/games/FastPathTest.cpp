// The fast searches give exactly what the plain step-by-step rules give:
// the same Baffle words in the same walk order under the same cap, the same
// Conundrum candidates and choice for a seed, the same anagrams and longest
// words. On dense made-up word lists, and on the built games data file when
// it exists.
#include "games/Anagrams.h"
#include "games/Baffle.h"
#include "games/Conundrum.h"
#include "games/Scramble.h"
#include "tests/games/GameTestSupport.h"

#include <gtest/gtest.h>

namespace lexvra::games {
namespace {

std::unique_ptr<GameWordList> DenseList(unsigned seed) {
  std::vector<std::string> words;
  const int counts[11] = {0, 0, 60, 900, 2500, 3000, 3000, 3000, 3000, 3000, 1000};
  for (int len = 2; len <= 10; ++len) {
    auto some = test::PseudoWords(kBaffleBag, len, counts[len], seed * 100 + unsigned(len));
    words.insert(words.end(), some.begin(), some.end());
  }
  return test::MakeWordList(words);
}

// The real list, or null (the test then says it skipped that part).
std::unique_ptr<GameWordList> BuiltList() {
  const std::string path = test::BuiltGameWordsPath();
  if (path.empty()) return nullptr;
  auto list = std::make_unique<GameWordList>();
  if (!LoadGameWords(path, list.get())) return nullptr;
  return list;
}

std::string RandomGrid(GameRandom& random) {
  std::string letters;
  bool taken[96] = {};
  for (int sq = 0; sq < 16; ++sq) {
    int r;
    do r = random.Next() % 96;
    while (r == 0 || taken[r]);
    taken[r] = true;
    letters += kBaffleBag[r];
  }
  return letters;
}

void CompareBaffle(const GameWordList& list, std::uint32_t seed, int grids) {
  GameRandom random(seed);
  for (int g = 0; g < grids; ++g) {
    const std::string grid = RandomGrid(random);
    EXPECT_EQ(SolveBaffleGrid(list, grid.c_str()), test::PlainSolveBaffle(list, grid)) << grid;
  }
}

void CompareConundrum(const GameWordList& list, std::uint32_t seed) {
  GameRandom fast(seed), plain(seed);
  ConundrumPick pick;
  ASSERT_TRUE(PickConundrumLetters(list, fast, &pick));
  const test::PlainConundrum expected = test::PlainPickConundrum(list, plain);
  EXPECT_EQ(pick.hidden, expected.hidden) << seed;
  EXPECT_EQ(pick.candidates, expected.candidates) << seed;
  EXPECT_EQ(pick.letters, expected.letters) << seed;
  EXPECT_EQ(fast.Next(), plain.Next()) << "the same number of draws, seed " << seed;
}

void CompareLetterSearches(const GameWordList& list, std::uint32_t seed) {
  GameRandom random(seed);
  for (int round = 0; round < 40; ++round) {
    std::string letters;
    const int len = 2 + round % 9;
    for (int k = 0; k < len; ++k) letters += kBaffleBag[random.Next() % 96];
    std::vector<std::string> results;
    const int count = ListAnagrams(list, letters, GameActivity::kAnagrams, &results);
    auto expected = test::PlainListAnagrams(list, letters, true);
    if (expected.empty()) {
      EXPECT_EQ(count, 0) << letters;
    } else {
      EXPECT_EQ(results, expected) << letters;
    }
    // A word of the list as letters: itself in Conundrum, not in Anagrams.
    const GameSectionView s = GameSection(list, len);
    if (s.count > 0) {
      std::string word(s.Record(std::uint32_t(random.Next()) % s.count), std::size_t(len));
      ListAnagrams(list, word, GameActivity::kConundrum, &results);
      EXPECT_EQ(results, test::PlainListAnagrams(list, word, false)) << word;
    }
    const std::string nine = letters.size() >= 9 ? letters.substr(0, 9) : letters;
    const int shortest = 3 + round % 4;
    LongestWords longest =
        FindLongestWords(list, nine, std::string(std::size_t(shortest), 'q'), true);
    EXPECT_EQ(longest.words, test::PlainLongestWords(list, nine, shortest)) << nine;
  }
}

TEST(FastPath, BaffleOnDenseLists) {
  for (unsigned seed : {1u, 2u}) {
    auto list = DenseList(seed);
    CompareBaffle(*list, seed, 2);
  }
}

TEST(FastPath, ConundrumOnDenseLists) {
  for (unsigned seed : {1u, 2u, 3u}) {
    auto list = DenseList(seed);
    for (std::uint32_t game = 1; game <= 3; ++game) CompareConundrum(*list, seed * 10 + game);
  }
}

TEST(FastPath, AnagramsAndLongestOnDenseLists) {
  auto list = DenseList(4);
  CompareLetterSearches(*list, 4);
}

TEST(FastPath, OnTheBuiltGamesDataFile) {
  auto list = BuiltList();
  if (!list)
    GTEST_SKIP() << "no built games data file (run lexvra-build gdb --out " << LEXVRA_BINARY_DIR
                 << "/data/lexvra.gdb)";
  CompareBaffle(*list, 77, 3);
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) CompareConundrum(*list, seed);
  CompareLetterSearches(*list, 5);
}

}  // namespace
}  // namespace lexvra::games

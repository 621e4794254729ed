// Baffle: the grid's neighbours and scores, solving, designing, and the
// game as the window drives it.
#include "games/Baffle.h"
#include "tests/games/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lexvra::games {
namespace {

using Lines = std::vector<std::string>;

// Squares are numbered row by row, four to a row, and neighbours include diagonals but do not
// wrap. Square 7 is row 1, column 3, so 8 is not its neighbour although the numbers are adjacent.
// The lists are compared in order, so ascending output is part of the check.
TEST(Baffle, NeighboursOfCornersEdgesAndInnerSquares) {
  struct Case {
    int square;
    std::vector<int> expected;
  } cases[] = {
      {0, {1, 4, 5}},
      {3, {2, 6, 7}},
      {12, {8, 9, 13}},
      {15, {10, 11, 14}},
      {1, {0, 2, 4, 5, 6}},
      {4, {0, 1, 5, 8, 9}},
      {7, {2, 3, 6, 10, 11}},
      {14, {9, 10, 11, 13, 15}},
      {5, {0, 1, 2, 4, 6, 8, 9, 10}},
      {10, {5, 6, 7, 9, 11, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    // Eight is the most a square can have, as inner squares 5 and 10 do; only the first n entries
    // are read.
    int out[8];
    const int n = BaffleNeighbours(c.square, out);
    EXPECT_EQ(std::vector<int>(out, out + n), c.expected) << c.square;
  }
}

TEST(Baffle, ScoresByLength) {
  // Indexed by word length: three letters give 10, four give 15, and from nine letters on the
  // score stays at 100.
  const int expected[] = {0,   0,   5,   10,  15,  25,  35,  50,  75,
                          100, 100, 100, 100, 100, 100, 100, 100, 100};
  for (int len = 0; len <= 17; ++len) EXPECT_EQ(BaffleScore(len), expected[len]) << len;
}

// t e a s
// x l b c
// d f g h
// i j k m
const char kGrid[] = "teasxlbcdfghijkm";

TEST(Baffle, SolvesAlongNeighbouringUnusedSquares) {
  auto list = test::MakeWordList({
      "tea",  "eat",  "ate",  "sea", "teas", "eats", "seat", "let", "tel", "ale",  // paths exist
      "eel",  "tee",  "sees", "tat",       // need a square twice
      "tab",  "tic",  "te",   "at",  "a",  // not adjacent; too short
      "bale", "able", "blae", "lea", "alb",
  });
  Lines words = SolveBaffleGrid(*list, kGrid);
  Lines sorted = words;
  // The solver returns words in walk order, so a sorted copy is used to compare the set and the
  // original is kept for the order checks.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted,
            (Lines{"able", "alb", "ale", "bale", "blae", "lea", "let", "tea", "teas", "tel"}));
  // Walk order: paths from square 0 (t) first: t-e-a (tea), t-e-a-s (teas),
  // then t-e-l (tel); then from square 1 (e).
  EXPECT_EQ(words[0], "tea");
  EXPECT_EQ(words[1], "teas");
  EXPECT_EQ(words[2], "tel");
  EXPECT_EQ(words, test::PlainSolveBaffle(*list, kGrid));
}

TEST(Baffle, AWordTracedTwiceAppearsOnce) {
  // "eta" along e(1)-t(0)-a(2) and e(5)-t(4)-a(8) and more.
  auto list = test::MakeWordList({"eta", "tea"});
  // The rows are teax, tezz, azzz and zzzz. "tea" can be traced six ways, such as 0-1-2, 0-5-8 and
  // 4-5-2, so a solver that reported paths instead of words would count it more than once.
  Lines words = SolveBaffleGrid(*list, "teaxtezzazzzzzzz");
  EXPECT_EQ(std::count(words.begin(), words.end(), "eta"), 1);
  EXPECT_EQ(std::count(words.begin(), words.end(), "tea"), 1);
}

TEST(Baffle, KeepsTheFirst499WordsInWalkOrder) {
  // Every 3- and 4-letter string over the grid's letters with a vowel: far
  // more than 499 words.
  std::vector<std::string> dense;
  const std::string alphabet = "aeiorstn";
  for (char a : alphabet)
    for (char b : alphabet)
      for (char c : alphabet) {
        dense.push_back(std::string{a, b, c});
        for (char d : alphabet) dense.push_back(std::string{a, b, c, d});
      }
  // There are 512 + 4096 = 4608 strings; dropping the 64 + 256 made only of r, s, t and n leaves
  // 4288.
  dense.erase(std::remove_if(dense.begin(), dense.end(),
                             [](const std::string& w) {
                               return w.find_first_of("aeio") == std::string::npos;
                             }),
              dense.end());
  auto list = test::MakeWordList(dense);
  const std::string grid = "aeiorstnaeiorstn";
  Lines words = SolveBaffleGrid(*list, grid.c_str());
  EXPECT_EQ(words.size(), 499u);
  // Comparing the order as well as the size shows which words survive the limit: the first ones
  // met, not the first alphabetically.
  EXPECT_EQ(words, test::PlainSolveBaffle(*list, grid));
}

TEST(Baffle, DesignGivesUpWhenNoGridCanHoldEnoughWords) {
  auto list = test::MakeWordList({"cat", "dog", "eel"});
  GameRandom random(1);
  BaffleGrid grid;
  // The last argument limits the attempts. Three words can never fill a grid to the required
  // count, so all 40 are used up, and the count is reported even on failure.
  EXPECT_FALSE(DesignBaffleGrid(*list, random, &grid, 40));
  EXPECT_EQ(grid.attempts, 40);
  EXPECT_TRUE(grid.words.empty());

  BaffleGame game(*list, random);
  EXPECT_FALSE(game.Start(25));
  EXPECT_EQ(game.Attempts(), 25);
  // A failed start leaves the game laid out with its sixteen placeholder letters, one for each
  // square, and not with the last grid tried.
  EXPECT_EQ(game.Phase(), GamePhase::kLaidOut);
  EXPECT_EQ(game.Letters(), "goodluckwiththis");
}

TEST(Baffle, DesignDrawsDistinctBagPositionsAndSortsTheSolution) {
  std::vector<std::string> words = test::PseudoWords(kBaffleBag, 3, 3000, 11);
  auto more = test::PseudoWords(kBaffleBag, 4, 3000, 12);
  words.insert(words.end(), more.begin(), more.end());
  auto list = test::MakeWordList(words);
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    // Two generators with the same seed give the same numbers, so the second can repeat the
    // design's draws. This holds only while the design takes nothing else from its generator
    // between grids.
    GameRandom random(seed), replay(seed);
    BaffleGrid grid;
    ASSERT_TRUE(DesignBaffleGrid(*list, random, &grid));
    EXPECT_GE(grid.words.size(), 21u);
    EXPECT_TRUE(std::is_sorted(grid.words.begin(), grid.words.end()));
    // Replaying the draw for the successful attempt gives the same letters.
    std::string letters;
    // Failed attempts used up numbers too, so they must be replayed in turn; letters ends up
    // holding the last attempt, the successful one.
    for (int attempt = 0; attempt < grid.attempts; ++attempt) {
      bool taken[96] = {};
      letters.clear();
      for (int sq = 0; sq < 16; ++sq) {
        int r;
        // Position 0 and positions already taken are drawn again, and each redraw consumes a
        // number. Changing this rule in the design shifts every later letter and breaks the
        // comparison.
        do r = replay.Next() % 96;
        while (r == 0 || taken[r]);
        taken[r] = true;
        letters += kBaffleBag[r];
      }
    }
    EXPECT_EQ(grid.letters, letters) << seed;
  }
}

// Starts each test on the known grid kGrid instead of a random design, so squares, words and
// scores can be written out by hand. The solution is sorted first, as DesignBaffleGrid delivers
// it.
class BaffleGameTest : public ::testing::Test {
 protected:
  BaffleGameTest()
      : m_list(test::MakeWordList({"tea", "teas", "eat", "eats", "sea", "seat", "tel", "let", "ale",
                                   "lea", "able", "bale"})),
        m_game(*m_list, m_random) {
    BaffleGrid grid;
    grid.letters = kGrid;
    grid.words = SolveBaffleGrid(*m_list, kGrid);
    std::sort(grid.words.begin(), grid.words.end());
    m_game.StartWithGrid(grid);
  }
  std::vector<int> Enabled() const {
    std::vector<int> out;
    for (int i = 0; i < 16; ++i)
      if (m_game.Buttons()[i].enabled) out.push_back(i);
    return out;
  }
  // A failed ASSERT returns from this helper only, not from the test that called it.
  void Click(std::initializer_list<int> squares) {
    for (int sq : squares) ASSERT_TRUE(m_game.ClickLetter(sq)) << sq;
  }
  std::unique_ptr<GameWordList> m_list;
  GameRandom m_random{1};
  // Must stay declared after m_list and m_random: members are initialised in declaration order,
  // and the game is built from both.
  BaffleGame m_game;
};

TEST_F(BaffleGameTest, FirstClickEnablesExactlyTheNeighbours) {
  struct Case {
    int square;
    std::size_t enabled;
  } cases[] = {{0, 3}, {15, 3}, {1, 5}, {8, 5}, {5, 8}, {10, 8}};
  for (const Case& c : cases) {
    // Without this the next square would have to continue the previous path, and 15 after 0 would
    // be refused.
    m_game.Clear();
    ASSERT_TRUE(m_game.ClickLetter(c.square));
    EXPECT_EQ(Enabled().size(), c.enabled) << c.square;
    EXPECT_EQ(m_game.Buttons()[c.square].state, BaffleButtonState::kUsed);
    EXPECT_EQ(m_game.Buttons()[c.square].tile, LetterTile::kBaffleUsed);
    for (int i : Enabled()) {
      EXPECT_EQ(m_game.Buttons()[i].state, BaffleButtonState::kAvailable);
      EXPECT_EQ(m_game.Buttons()[i].tile, LetterTile::kBaffleAvailable);
    }
  }
}

TEST_F(BaffleGameTest, PathCannotReuseASquareAndClicksOffThePathAreIgnored) {
  Click({0, 1});                                         // t e
  EXPECT_EQ(Enabled(), (std::vector<int>{2, 4, 5, 6}));  // not 0: already used
  EXPECT_FALSE(m_game.ClickLetter(0));
  // Square 15 is free but does not touch 1, the end of the path. A refused click changes neither
  // the word nor the tiles.
  EXPECT_FALSE(m_game.ClickLetter(15));
  EXPECT_EQ(m_game.Word(), "te");
  EXPECT_EQ(m_game.Buttons()[0].tile, LetterTile::kBaffleUsed);
  EXPECT_EQ(m_game.Buttons()[15].tile, LetterTile::kGrey);
}

TEST_F(BaffleGameTest, AddScoresNewSolutionWordsOnly) {
  EXPECT_EQ(m_game.Add(), GameMark::kCross);  // nothing built
  EXPECT_EQ(m_game.Score(), 0);

  Click({0, 1, 2});  // t e a
  EXPECT_EQ(m_game.Add(), GameMark::kTick);
  EXPECT_EQ(m_game.Score(), 10);
  EXPECT_EQ(m_game.WordCount(), 1);
  EXPECT_EQ(m_game.Word(), "tea");  // stays shown
  // Adding frees all sixteen squares even though the old word is still displayed; the next click
  // replaces it.
  EXPECT_EQ(Enabled().size(), 16u);

  Click({3, 2, 1, 0});  // after the tick a new word starts anywhere
  EXPECT_EQ(m_game.Word(), "saet");
  EXPECT_EQ(m_game.Add(), GameMark::kCross);

  Click({1, 2, 3});  // after the cross too
  EXPECT_EQ(m_game.Word(), "eas");
  m_game.Clear();
  EXPECT_EQ(m_game.Word(), "");
  EXPECT_EQ(m_game.Mark(), GameMark::kNone);

  Click({0, 1, 2, 3});  // teas
  EXPECT_EQ(m_game.Add(), GameMark::kTick);
  Click({0, 1, 2});  // tea again
  // "tea" was already credited, so it gets a cross and the score stays at 10 + 15 = 25.
  EXPECT_EQ(m_game.Add(), GameMark::kCross);
  EXPECT_EQ(m_game.Score(), 25);
  EXPECT_EQ(m_game.WordCount(), 2);
  EXPECT_EQ(m_game.PlayerWords(), (Lines{"teas", "tea"}));
}

TEST_F(BaffleGameTest, EndRevealsTheSolutionAndStopsPlay) {
  // The unfinished "te" must be dropped by End without being judged.
  Click({0, 1});
  m_game.End();
  EXPECT_EQ(m_game.Phase(), GamePhase::kEnded);
  EXPECT_TRUE(m_game.ShowsMaxima());
  EXPECT_TRUE(Enabled().empty());
  for (const LetterButton& b : m_game.Buttons()) EXPECT_EQ(b.tile, LetterTile::kGrey);
  EXPECT_EQ(m_game.Word(), "");
  EXPECT_EQ(m_game.MaxWords(), int(m_game.Solution().size()));
  // Eight words of the list can be traced here: five of three letters and three of four, so the
  // maximum is 50 + 45 = 95.
  int max = 0;
  for (const std::string& w : m_game.Solution()) max += BaffleScore(int(w.size()));
  EXPECT_EQ(m_game.MaxScore(), max);
  EXPECT_FALSE(m_game.ClickLetter(0));
  // Once the game is over Add gives no mark at all, unlike the cross for an empty word during
  // play.
  EXPECT_EQ(m_game.Add(), GameMark::kNone);

  m_game.LayOut();
  EXPECT_EQ(m_game.Letters(), "goodluckwiththis");
  EXPECT_TRUE(Enabled().empty());
  EXPECT_EQ(m_game.Buttons()[0].letter, 'g');
}

}  // namespace
}  // namespace lexvra::games

// Baffle: a four-by-four letter grid designed from a letter bag and solved
// against the games word list; the player traces words through neighbouring
// squares within three minutes.
#pragma once

#include "games/GameCommon.h"
#include "games/GameWordList.h"

#include <array>
#include <string>
#include <vector>

namespace lexvra::games {

constexpr int kBaffleSquares = 16;
constexpr int kBaffleBagSize = 96;
// Letters drawn for the squares, addressed by position 0 to 95.
constexpr const char kBaffleBag[] =
    "aaaaaabbccdddeeeeeeeeeeeffgghhhhhiiiiiijkllllmmnnnnnnoooooooppqrrrrrsssssstttttttttuuuvvwwwxyy"
    "yz";
static_assert(sizeof(kBaffleBag) == kBaffleBagSize + 1, "letter bag");
constexpr int kBaffleMaxSolution = 499;  // words kept per grid
constexpr int kBaffleMaxPath = 11;       // squares on a path
constexpr int kBaffleMinWords = 21;      // a grid must hold more than 20 words
// Grids drawn before the design gives up (the window then shows
// kBaffleNoGameText instead of hanging with a word list that cannot give
// such a grid).
constexpr int kBaffleMaxAttempts = 10000;
// What the laid-out grid shows.
constexpr const char kBaffleLaidOutLetters[] = "goodluckwiththis";

// Points for a word of len letters (0 to 16; longer counts as 16).
int BaffleScore(int len);

// The neighbours of square (0 to 15) in ascending order into out; returns
// their number (3 for a corner, 5 for an edge square, 8 inside).
int BaffleNeighbours(int square, int out[8]);

// Every word of 3 to 10 letters that a path of distinct, successively
// neighbouring squares spells, each once, in the order of the depth-first
// walk (starting squares in order, neighbours by row offset -1, 0, +1 then
// column offset -1, 0, +1), keeping the first kBaffleMaxSolution. letters
// holds the 16 squares' letters. Paths are cut as soon as no word of the
// list begins with their letters, which gives the same words in the same
// order as looking every path up.
std::vector<std::string> SolveBaffleGrid(const GameWordList& words, const char* letters);

struct BaffleGrid {
  std::string letters;             // 16 letters, square i at row i / 4, column i % 4
  std::vector<std::string> words;  // the solution, sorted by byte order
  int attempts = 0;                // grids drawn
};

// Draws grids (16 distinct bag positions 1 to 95, each from Next() % 96,
// redrawn when 0 or already taken) until one holds at least
// kBaffleMinWords words, and sorts its solution. Returns false after
// maxAttempts grids without success (out->attempts then says how many).
[[nodiscard]] bool DesignBaffleGrid(const GameWordList& words, GameRandom& random, BaffleGrid* out,
                                    int maxAttempts = kBaffleMaxAttempts);

// A game of Baffle as the window drives it: LayOut, Start, letter clicks,
// Add and Clear while playing, End when the clock runs out or Stop is
// pressed. Calls that do not fit the phase are ignored.
class BaffleGame {
 public:
  BaffleGame(const GameWordList& words, GameRandom& random) : m_words(words), m_random(random) {
    LayOut();
  }

  // The laid-out state: "goodluckwiththis" on disabled buttons, no word.
  void LayOut();

  // Designs a grid and starts playing (the window starts the clock with
  // kBaffleSeconds). Returns false, staying laid out, when no grid could be
  // designed within maxAttempts; the window shows kBaffleNoGameText.
  [[nodiscard]] bool Start(int maxAttempts = kBaffleMaxAttempts);

  // Starts playing on a given grid (Start's second half; tests use it to
  // play a known grid). grid.words must be the grid's sorted solution.
  void StartWithGrid(const BaffleGrid& grid);

  // Letter button i clicked: after a tick or cross a new word begins; the
  // letter joins the word; only the unused neighbours of square i stay
  // available. Returns false when ignored (not playing, or i not enabled).
  bool ClickLetter(int i);

  // Offers the word being built: a solution word not yet added scores and
  // shows the tick, anything else the cross. All letters become available
  // again; the word stays shown until the next click or Clear.
  GameMark Add();

  // Empties the word, makes every letter available, hides tick and cross.
  void Clear();

  // The clock ran out or Stop was pressed: the solution is revealed.
  void End();

  GamePhase Phase() const { return m_phase; }
  const std::string& Letters() const { return m_letters; }
  const std::string& Word() const { return m_word; }
  const std::array<LetterButton, kBaffleSquares>& Buttons() const { return m_buttons; }
  GameMark Mark() const { return m_mark; }
  // The player's accepted words, newest first (list 1099).
  const std::vector<std::string>& PlayerWords() const { return m_playerWords; }
  // The grid's solution in sorted order (the result list).
  const std::vector<std::string>& Solution() const { return m_solution; }
  int Score() const { return m_score; }
  int WordCount() const { return m_wordCount; }
  int MaxScore() const { return m_maxScore; }
  int MaxWords() const { return int(m_solution.size()); }
  // The Max words and Max score boxes show only after the end.
  bool ShowsMaxima() const { return m_phase == GamePhase::kEnded; }
  // The letter box is enabled while playing.
  bool LetterBoxEnabled() const { return m_phase == GamePhase::kPlaying; }
  // Grids drawn for the last Start.
  int Attempts() const { return m_attempts; }

 private:
  void ResetButtons();
  const GameWordList& m_words;
  GameRandom& m_random;
  GamePhase m_phase = GamePhase::kLaidOut;
  std::string m_letters;
  std::string m_word;
  std::array<LetterButton, kBaffleSquares> m_buttons{};
  GameMark m_mark = GameMark::kNone;
  std::vector<std::string> m_playerWords;
  std::vector<std::string> m_solution;
  std::vector<bool> m_added;
  int m_score = 0;
  int m_wordCount = 0;
  int m_maxScore = 0;
  int m_attempts = 0;
};

}  // namespace lexvra::games

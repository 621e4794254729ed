/*
 * Finds the words hidden in a letter grid, draws random grids until one is rich enough, and runs a
 * game on the result. Solver and game take adjacency from the same function, so every solution
 * word can be clicked out square by square. The solver walks paths depth first and narrows a range
 * of list records with each letter. The game moves from laid out to playing to ended, and only
 * laying out again allows another start. While playing, the mark left by the last offered word
 * tells the next click to begin a new one.
 */
#include "games/Baffle.h"

#include <algorithm>
#include <cstring>

namespace lexvra::games {

// The index is the length itself: 3 letters give 10 points, 8 give 75, and 9 or more give 100.
// Negative lengths give 0.
int BaffleScore(int len) {
  static constexpr int kScores[17] = {0,   0,   5,   10,  15,  25,  35,  50, 75,
                                      100, 100, 100, 100, 100, 100, 100, 100};
  if (len < 0) return 0;
  return kScores[std::min(len, 16)];
}

// Row and column are tested separately because consecutive numbers need not touch: square 3 ends
// the first row and 4 begins the second. Square 0 gives 1, 4, 5.
int BaffleNeighbours(int square, int out[8]) {
  int n = 0;
  const int row = square / 4, col = square % 4;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const int r = row + dr, c = col + dc;
      if (r < 0 || r > 3 || c < 0 || c > 3) continue;
      out[n++] = r * 4 + c;
    }
  return n;
}

namespace {

// Holds one path at a time. Row n of m_ranges belongs to the path's first n letters, so stepping
// back needs no undo: the shorter path's row is still intact.
class GridSolver {
 public:
  GridSolver(const GameWordList& words, const char* letters, std::vector<std::string>* out)
      : m_letters(letters), m_out(out) {
    for (int len = 0; len <= kGameMaxWordLength; ++len) {
      m_sections[len] = words.Section(len);
      // With no letters placed, every record of a section still matches.
      m_ranges[0][len] = RecordRange{0, m_sections[len].count};
    }
    for (int sq = 0; sq < kBaffleSquares; ++sq) {
      m_neighbourCount[sq] = BaffleNeighbours(sq, m_neighbours[sq]);
      m_onPath[sq] = false;
    }
  }

  void Run() {
    for (int sq = 0; sq < kBaffleSquares; ++sq) Visit(sq);
  }

 private:
  void Visit(int sq) {
    // The caller never passes a square on the path, and the path never
    // grows past kBaffleMaxPath: the walk stops extending long before.
    m_path[m_len++] = m_letters[sq];
    const int n = m_len;
    bool longerPossible = false;
    // Sections shorter than the path cannot match it, so their entries in this row stay unset and
    // are not read deeper down, where len starts at least as high.
    for (int len = std::max(n, 3); len <= kGameMaxWordLength; ++len) {
      RecordRange r = m_ranges[n - 1][len];
      if (r.lo < r.hi)
        r = NarrowRecordRange(m_sections[len], r, n - 1, static_cast<unsigned char>(m_path[n - 1]));
      m_ranges[n][len] = r;
      if (len > n && r.lo < r.hi) longerPossible = true;
    }
    // A record of length n that matches in all n letters is the path itself, so a non-empty range
    // here means a word.
    if (n >= 3 && n <= kGameMaxWordLength && m_ranges[n][n].lo < m_ranges[n][n].hi) Keep(n);
    // A path that no word begins with leads to no word: the plain walk would
    // look up every extension of it and find nothing.
    if (longerPossible && n < kBaffleMaxPath) {
      m_onPath[sq] = true;
      for (int k = 0; k < m_neighbourCount[sq]; ++k) {
        int next = m_neighbours[sq][k];
        if (!m_onPath[next]) Visit(next);
      }
      m_onPath[sq] = false;
    }
    --m_len;
  }

  void Keep(int n) {
    // The walk goes on when the list is full, but nothing more is kept, so the walk's order
    // decides which words survive.
    if (m_out->size() >= std::size_t(kBaffleMaxSolution)) return;
    // Different squares with equal letters can spell the same word, so it may arrive more than
    // once.
    for (const std::string& w : *m_out)
      if (w.size() == std::size_t(n) && std::memcmp(w.data(), m_path, n) == 0) return;
    m_out->emplace_back(m_path, std::size_t(n));
  }

  const char* m_letters;
  std::vector<std::string>* m_out;
  GameSectionView m_sections[kGameMaxWordLength + 1];
  // Records of each section that begin with the path's letters.
  RecordRange m_ranges[kBaffleMaxPath + 1][kGameMaxWordLength + 1];
  int m_neighbours[kBaffleSquares][8];
  int m_neighbourCount[kBaffleSquares];
  bool m_onPath[kBaffleSquares];
  char m_path[kBaffleMaxPath + 1];
  int m_len = 0;
};

}  // namespace

std::vector<std::string> SolveBaffleGrid(const GameWordList& words, const char* letters) {
  std::vector<std::string> out;
  GridSolver(words, letters, &out).Run();
  return out;
}

// On failure the words are emptied, while letters and attempts still describe the last grid drawn.
bool DesignBaffleGrid(const GameWordList& words, GameRandom& random, BaffleGrid* out,
                      int maxAttempts) {
  out->letters.assign(kBaffleSquares, ' ');
  out->words.clear();
  out->attempts = 0;
  while (out->attempts < maxAttempts) {
    ++out->attempts;
    bool taken[kBaffleBagSize] = {};
    for (int sq = 0; sq < kBaffleSquares; ++sq) {
      int r;
      do {
        // Position 0 is redrawn, so at most five of the bag's six a's can appear. taken keeps
        // positions distinct, not letters.
        r = random.Next() % kBaffleBagSize;
      } while (r == 0 || taken[r]);
      taken[r] = true;
      out->letters[sq] = kBaffleBag[r];
    }
    out->words = SolveBaffleGrid(words, out->letters.c_str());
    if (out->words.size() >= std::size_t(kBaffleMinWords)) {
      std::sort(out->words.begin(), out->words.end());
      return true;
    }
  }
  out->words.clear();
  return false;
}

// Enabled and state are separate: every square may be clicked, yet none counts as used or as a
// neighbour. Letters are left alone.
void BaffleGame::ResetButtons() {
  for (LetterButton& b : m_buttons) {
    b.enabled = true;
    b.state = BaffleButtonState::kUnavailable;
    b.tile = LetterTile::kBaffleAvailable;
  }
}

void BaffleGame::LayOut() {
  m_phase = GamePhase::kLaidOut;
  m_letters = kBaffleLaidOutLetters;
  m_word.clear();
  ResetButtons();
  for (int i = 0; i < kBaffleSquares; ++i) {
    m_buttons[i].letter = m_letters[i];
    // Must follow ResetButtons, which enables every button.
    m_buttons[i].enabled = false;
  }
  m_mark = GameMark::kNone;
  m_playerWords.clear();
  m_solution.clear();
  m_added.clear();
  m_score = m_wordCount = m_maxScore = 0;
}

bool BaffleGame::Start(int maxAttempts) {
  if (m_phase != GamePhase::kLaidOut) return false;
  BaffleGrid grid;
  bool designed = DesignBaffleGrid(m_words, m_random, &grid, maxAttempts);
  // Stored before the test so that a failed design reports its count too.
  m_attempts = grid.attempts;
  if (!designed) return false;
  StartWithGrid(grid);
  return true;
}

void BaffleGame::StartWithGrid(const BaffleGrid& grid) {
  m_phase = GamePhase::kPlaying;
  m_letters = grid.letters;
  // Pads a short grid with blanks so that indexing all 16 squares stays in range.
  m_letters.resize(kBaffleSquares, ' ');
  m_solution = grid.words;
  // Runs parallel to m_solution: flag i says whether word i has been credited.
  m_added.assign(m_solution.size(), false);
  m_word.clear();
  ResetButtons();
  for (int i = 0; i < kBaffleSquares; ++i) m_buttons[i].letter = m_letters[i];
  m_mark = GameMark::kNone;
  m_playerWords.clear();
  m_score = m_wordCount = 0;
  m_maxScore = 0;
  for (const std::string& w : m_solution) m_maxScore += BaffleScore(int(w.size()));
}

bool BaffleGame::ClickLetter(int i) {
  if (m_phase != GamePhase::kPlaying || i < 0 || i >= kBaffleSquares || !m_buttons[i].enabled)
    return false;
  // Add leaves the judged word and its mark in place; the next click drops both before its letter
  // joins.
  if (m_mark != GameMark::kNone) {
    m_word.clear();
    ResetButtons();
    m_mark = GameMark::kNone;
  }
  // Withdraws the previous square's neighbours before offering those of square i. After clicking 0
  // and then 5, squares 1, 2, 4, 6, 8, 9 and 10 are open.
  for (LetterButton& b : m_buttons) {
    if (b.state == BaffleButtonState::kUsed) continue;
    b.state = BaffleButtonState::kUnavailable;
    b.enabled = false;
  }
  int neighbours[8];
  const int count = BaffleNeighbours(i, neighbours);
  for (int k = 0; k < count; ++k) {
    LetterButton& b = m_buttons[neighbours[k]];
    if (b.state != BaffleButtonState::kUnavailable) continue;
    b.state = BaffleButtonState::kAvailable;
    b.enabled = true;
  }
  m_word += m_letters[i];
  m_buttons[i].enabled = false;
  m_buttons[i].state = BaffleButtonState::kUsed;
  for (LetterButton& b : m_buttons) {
    switch (b.state) {
      case BaffleButtonState::kUnavailable:
        b.tile = LetterTile::kGrey;
        break;
      case BaffleButtonState::kAvailable:
        b.tile = LetterTile::kBaffleAvailable;
        break;
      case BaffleButtonState::kUsed:
        b.tile = LetterTile::kBaffleUsed;
        break;
    }
  }
  return true;
}

// A word already credited gets the cross, as does an empty one. The end test must come first,
// since slot lies past m_added when nothing is found.
GameMark BaffleGame::Add() {
  if (m_phase != GamePhase::kPlaying) return GameMark::kNone;
  auto it = std::find(m_solution.begin(), m_solution.end(), m_word);
  std::size_t slot = std::size_t(it - m_solution.begin());
  if (it != m_solution.end() && !m_added[slot]) {
    m_added[slot] = true;
    m_playerWords.insert(m_playerWords.begin(), m_word);
    m_score += BaffleScore(int(m_word.size()));
    ++m_wordCount;
    m_mark = GameMark::kTick;
  } else {
    m_mark = GameMark::kCross;
  }
  ResetButtons();
  return m_mark;
}

void BaffleGame::Clear() {
  if (m_phase != GamePhase::kPlaying) return;
  m_word.clear();
  ResetButtons();
  m_mark = GameMark::kNone;
}

// Score, player's words and solution are kept for display; LayOut clears them.
void BaffleGame::End() {
  if (m_phase != GamePhase::kPlaying) return;
  m_phase = GamePhase::kEnded;
  for (LetterButton& b : m_buttons) {
    b.enabled = false;
    b.tile = LetterTile::kGrey;
  }
  m_word.clear();
  m_mark = GameMark::kNone;
}

}  // namespace lexvra::games

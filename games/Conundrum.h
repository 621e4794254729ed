// Conundrum: nine letters that hide a nine-letter word, shown where possible
// as an arrangement that reads as two or three shorter words; the player has
// one minute to find a nine-letter word. Also CheckWord, which Scramble
// shares.
#pragma once

#include "games/GameCommon.h"
#include "games/GameWordList.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra::games {

constexpr int kConundrumLetters = 9;
constexpr int kConundrumMaxCandidates = 9;

// How an arrangement may split into consecutive words, in the order tried.
constexpr int kConundrumSplitCount = 6;
constexpr int kConundrumSplits[kConundrumSplitCount][3] = {{2, 7, 0}, {3, 6, 0}, {4, 5, 0},
                                                           {2, 2, 5}, {2, 3, 4}, {3, 3, 3}};

struct ConundrumPick {
  std::string hidden;                   // W, the word drawn from section 9
  std::vector<std::string> candidates;  // entry 0: W jumbled; then arrangements that split
  std::string letters;                  // the letters to show
};

// Draws W = record RandomIndex(count) of section 9, jumbles a copy of it
// (for i = 0..7 swap letters i and floor(Next() * i / 32768); letter 8
// stays), then visits the arrangements of W's letters in the order of the
// permutations of positions (1 2 3 4 5 6 7 8 0) taken lexicographically,
// skipping W itself and any nine-letter word, and collects each arrangement
// that some split of kConundrumSplits turns into words, until the list holds
// nine entries. Shows entry 0 when no arrangement split, else entry
// 1 + RandomIndex(count - 1). Arrangements are pruned as soon as no split
// can still pass, which gives the same candidates in the same order as
// visiting all 362,880. Returns false when section 9 is empty.
[[nodiscard]] bool PickConundrumLetters(const GameWordList& words, GameRandom& random,
                                        ConundrumPick* out);

enum class CheckMode { kConundrum, kScramble };

struct CheckResult {
  bool accepted = false;
  GameMark mark = GameMark::kCross;
  std::string verdict;    // the verdict label's text
  bool cantMake = false;  // show kCantMakeText in a message box (application title, OK)
};

// Judges the word in the letter box (at most its first nine characters)
// against the game's letters: in Conundrum it must have exactly nine
// letters, in Scramble three to nine, and be a word of the list that the
// letters can make. Accepted: the tick with "Well done!" (Conundrum) or
// "good word" (Scramble). Rejected: the cross with "" or "not in the
// dictionary"; a word of the right length that the letters cannot make
// also asks for the message box.
CheckResult CheckWord(const GameWordList& words, std::string_view word, std::string_view letters,
                      CheckMode mode);

// A game of Conundrum as the window drives it: LayOut, Start, letter clicks
// and Clear while playing, End when Check is pressed or the clock runs out.
// Calls that do not fit the phase are ignored.
class ConundrumGame {
 public:
  ConundrumGame(const GameWordList& words, GameRandom& random) : m_words(words), m_random(random) {
    LayOut();
  }

  // Nine blank grey disabled buttons; no letters, no word, no results.
  void LayOut();
  // Picks the letters and starts playing (the window starts the clock with
  // kConundrumSeconds). False when the list has no nine-letter word.
  [[nodiscard]] bool Start();
  // Appends letter i to the word and greys its button. False when ignored.
  bool ClickLetter(int i);
  // Re-enables the nine letters and empties the word and the results.
  void Clear();
  // Check pressed or time's up: judges the word, greys the letters, lists
  // every nine-letter word the letters make, and sets the explanation.
  void End();

  GamePhase Phase() const { return m_phase; }
  const std::string& Letters() const { return m_letters; }
  const std::string& Word() const { return m_word; }
  const std::array<LetterButton, kConundrumLetters>& Buttons() const { return m_buttons; }
  const ConundrumPick& Pick() const { return m_pick; }
  GameMark Mark() const { return m_check.mark; }
  bool Accepted() const { return m_check.accepted; }
  const std::string& Verdict() const { return m_check.verdict; }
  bool VerdictShown() const { return m_phase == GamePhase::kEnded; }
  // The word's check asked for the kCantMakeText message box.
  bool CantMake() const { return m_check.cantMake; }
  const std::vector<std::string>& Results() const { return m_results; }
  bool ResultsShown() const { return m_phase == GamePhase::kEnded; }
  const std::string& Explanation() const { return m_explanation; }

 private:
  const GameWordList& m_words;
  GameRandom& m_random;
  GamePhase m_phase = GamePhase::kLaidOut;
  std::string m_letters;
  std::string m_word;
  std::array<LetterButton, kConundrumLetters> m_buttons{};
  ConundrumPick m_pick;
  CheckResult m_check;
  std::vector<std::string> m_results;
  std::string m_explanation;
};

}  // namespace lexvra::games

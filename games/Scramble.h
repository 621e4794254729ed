// Scramble: the player picks nine letters as vowels or consonants drawn
// from weighted tables, then has 30 seconds to make the longest word; the
// longest words the letters allow are listed at the end.
#pragma once

#include "games/Conundrum.h"
#include "games/GameCommon.h"
#include "games/GameWordList.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra::games {

constexpr int kScrambleLetters = 9;
constexpr int kScrambleMaxVowels = 5;
constexpr int kScrambleMaxConsonants = 6;
// The weighted tables: 15 a, 20 e, 14 i, 14 o, 10 u; and b 3, c 4, d 7, f 5,
// g 5, h 2, j 1, k 1, l 6, m 5, n 6, p 4, q 1, r 8, s 8, t 8, v 2, w 2,
// x 1, y 2, z 1.
constexpr const char kScrambleVowels[] =
    "aieueioeieuuieauaaoeuoaoeaeoiaaoeiaioeaeueueiioeeiuoeaouaooeiiauaieiooeea";
constexpr const char kScrambleConsonants[] =
    "sytsgtdmsrctfmsljpdfkyrgshdpllzltdtdmwvlnvcbtnprnwfcffrmggtgrsssqcbmrdrbxdnrntlhpn";
static_assert(sizeof(kScrambleVowels) == 74, "vowel table");
static_assert(sizeof(kScrambleConsonants) == 83, "consonant table");

struct LongestWords {
  std::vector<std::string> words;  // in file order
  int length = 0;                  // their length; 0 when none
  std::string explanation;         // the explanation label's text
};

// Scans sections 9 down to the shortest length searched (the player's
// length n when accepted is set and 3 <= n, else 3) and lists every record
// that letters can make, stopping after the first section that gives any.
// word is the letter box (its first nine characters count). The explanation
// is kNoLongWordsText when nothing is found; otherwise kNoLongerWordsText
// when the player's accepted length equals the length found, followed by
// kLongestWordText for one word or kLongestWordsText for more.
LongestWords FindLongestWords(const GameWordList& words, std::string_view letters,
                              std::string_view word, bool accepted);

// A game of Scramble as the window drives it: Vowel and Consonant choose
// the letters (the ninth starts the game), letter clicks and Clear while
// playing, End on Check or when the clock runs out, ShowLongestWords on
// Enter at any moment. Calls that do not fit the phase are ignored.
class ScrambleGame {
 public:
  ScrambleGame(const GameWordList& words, GameRandom& random) : m_words(words), m_random(random) {
    LayOut();
  }

  // No letters chosen; nine blank grey disabled buttons; Vowel and
  // Consonant enabled; the accepted flag cleared.
  void LayOut();
  // Draws a vowel (consonant) onto the next button. Returns true when this
  // letter was the ninth and the game started (the window starts the clock
  // with kScrambleSeconds); false otherwise, also when ignored.
  bool Vowel();
  bool Consonant();
  bool ClickLetter(int i);
  // Re-enables the nine letters and empties the word and the results.
  void Clear();
  // Check pressed or time's up: CheckWord (Scramble), then the longest words.
  void End();
  // Lists the longest words for the letters chosen so far (Enter); greys
  // the letters but neither judges the word nor stops the clock.
  void ShowLongestWords();

  GamePhase Phase() const { return m_phase; }
  const std::string& Letters() const { return m_letters; }
  const std::string& Word() const { return m_word; }
  const std::array<LetterButton, kScrambleLetters>& Buttons() const { return m_buttons; }
  int LettersChosen() const { return int(m_letters.size()); }
  int VowelsChosen() const { return m_vowels; }
  int ConsonantsChosen() const { return m_consonants; }
  bool VowelEnabled() const {
    return m_phase == GamePhase::kLaidOut ||
           (m_phase == GamePhase::kChoosing && m_vowels < kScrambleMaxVowels);
  }
  bool ConsonantEnabled() const {
    return m_phase == GamePhase::kLaidOut ||
           (m_phase == GamePhase::kChoosing && m_consonants < kScrambleMaxConsonants);
  }
  GameMark Mark() const { return m_check.mark; }
  bool Accepted() const { return m_check.accepted; }
  const std::string& Verdict() const { return m_check.verdict; }
  bool VerdictShown() const { return m_verdictShown; }
  bool CantMake() const { return m_check.cantMake; }
  const std::vector<std::string>& Results() const { return m_longest.words; }
  bool ResultsShown() const { return m_resultsShown; }
  const std::string& Explanation() const { return m_longest.explanation; }

 private:
  bool Choose(char letter);
  const GameWordList& m_words;
  GameRandom& m_random;
  GamePhase m_phase = GamePhase::kLaidOut;
  std::string m_letters;
  std::string m_word;
  std::array<LetterButton, kScrambleLetters> m_buttons{};
  int m_vowels = 0;
  int m_consonants = 0;
  CheckResult m_check;
  bool m_verdictShown = false;
  LongestWords m_longest;
  bool m_resultsShown = false;
};

}  // namespace lexvra::games

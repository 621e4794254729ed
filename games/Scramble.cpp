/*
 * Runs a Scramble game as a small state machine: letters are drawn until the ninth starts play,
 * clicks then build the word, and End judges it and lists the longest words possible. Calls that
 * do not fit the phase return without effect, and LayOut resets everything for the next game.
 */
#include "games/Scramble.h"

#include "games/GameTexts.h"

#include <algorithm>

namespace lexvra::games {

LongestWords FindLongestWords(const GameWordList& words, std::string_view letters,
                              std::string_view word, bool accepted) {
  LongestWords result;
  const int n = int(std::min<std::size_t>(word.size(), kScrambleLetters));
  const bool playerLength = accepted && n >= 3;
  // An accepted word of 6 letters limits the search to sections 9 down to 6; a rejected or very
  // short one lets it go down to 3.
  const int shortest = playerLength ? n : 3;
  const LetterCounts counts = CountLetters(letters);
  // The loop stops after the first section with a match, so all listed words have the same length.
  for (int len = kScrambleLetters; len >= shortest && result.words.empty(); --len) {
    const GameSectionView s = words.Section(len);
    for (std::uint32_t i = 0; i < s.count; ++i) {
      const char* rec = s.Record(i);
      if (RecordFitsCounts(rec, len, counts)) result.words.emplace_back(rec, std::size_t(len));
    }
    if (!result.words.empty()) result.length = len;
  }
  if (result.words.empty()) {
    result.explanation = kNoLongWordsText;
  } else {
    if (playerLength && n == result.length) result.explanation = kNoLongerWordsText;
    result.explanation += result.words.size() == 1 ? kLongestWordText : kLongestWordsText;
  }
  return result;
}

void ScrambleGame::LayOut() {
  m_phase = GamePhase::kLaidOut;
  m_letters.clear();
  m_word.clear();
  for (LetterButton& b : m_buttons)
    b = LetterButton{' ', false, BaffleButtonState::kUnavailable, LetterTile::kGrey};
  m_vowels = m_consonants = 0;
  // A verdict of an earlier game must not count for this one's longest words.
  m_check = CheckResult{};
  m_check.mark = GameMark::kNone;
  m_verdictShown = false;
  m_longest = LongestWords{};
  m_resultsShown = false;
}

bool ScrambleGame::Choose(char letter) {
  // The index is taken before the letter is appended, so it names the next free button. The limits
  // of 5 vowels and 6 consonants total 11, so nine letters can always be reached, with at least 3
  // vowels and 4 consonants.
  const int i = int(m_letters.size());
  m_letters += letter;
  m_buttons[i].letter = letter;
  if (int(m_letters.size()) < kScrambleLetters) {
    m_phase = GamePhase::kChoosing;
    return false;
  }
  m_phase = GamePhase::kPlaying;
  for (int k = 0; k < kScrambleLetters; ++k) {
    m_buttons[k].enabled = true;
    m_buttons[k].tile = LetterTile::kBlue;
  }
  m_word.clear();
  return true;
}

bool ScrambleGame::Vowel() {
  if (!VowelEnabled()) return false;
  ++m_vowels;
  // The minus 1 leaves out the table's closing zero byte: 74 bytes give indexes 0 to 72.
  return Choose(kScrambleVowels[RandomIndex(m_random, int(sizeof kScrambleVowels) - 1)]);
}

bool ScrambleGame::Consonant() {
  if (!ConsonantEnabled()) return false;
  ++m_consonants;
  return Choose(kScrambleConsonants[RandomIndex(m_random, int(sizeof kScrambleConsonants) - 1)]);
}

bool ScrambleGame::ClickLetter(int i) {
  return m_phase == GamePhase::kPlaying && TakeLetter(m_buttons, m_letters, i, &m_word);
}

void ScrambleGame::Clear() {
  if (m_phase != GamePhase::kPlaying) return;
  GiveBackLetters(m_buttons, &m_word);
  // Enter may have listed words and greyed the buttons during play; Clear undoes both.
  m_longest = LongestWords{};
  m_resultsShown = false;
}

void ScrambleGame::End() {
  if (m_phase != GamePhase::kPlaying) return;
  // The order matters: the search reads m_check.accepted, and ShowLongestWords does nothing once
  // the phase is kEnded, so the phase changes last.
  m_check = CheckWord(m_words, m_word, m_letters, CheckMode::kScramble);
  m_verdictShown = true;
  ShowLongestWords();
  m_phase = GamePhase::kEnded;
}

void ScrambleGame::ShowLongestWords() {
  if (m_phase == GamePhase::kEnded) return;
  for (LetterButton& b : m_buttons) {
    b.enabled = false;
    b.tile = LetterTile::kGrey;
  }
  m_longest = FindLongestWords(m_words, m_letters, m_word, m_check.accepted);
  m_resultsShown = true;
}

}  // namespace lexvra::games

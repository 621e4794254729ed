// What the four games' state machines share: the activities, the letter
// buttons with their tiles, and the tick or cross.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lexvra::games {

// The activities in the order of the window's drop-down list.
enum class GameActivity { kAnagrams = 0, kBaffle = 1, kConundrum = 2, kScramble = 3 };

// Seconds on the clock of the timed games.
constexpr int kBaffleSeconds = 180;
constexpr int kConundrumSeconds = 60;
constexpr int kScrambleSeconds = 30;

// The tile a letter button shows; the window draws each in its palette's
// colour (presentation/Palette.h): blue, the letters of Conundrum and
// Scramble; grey, taken or disabled letters and Baffle's state 0; Baffle's
// available (its letters' own tile and state 1) and used (state 2).
enum class LetterTile { kBlue, kGrey, kBaffleAvailable, kBaffleUsed };

// Baffle's state of a letter button.
enum class BaffleButtonState { kUnavailable = 0, kAvailable = 1, kUsed = 2 };

// One letter button as the window shows it. tile is its background (in
// Baffle also while pressed, hovered or focused, following the state); the
// letter's colours are those of the activity.
struct LetterButton {
  char letter = ' ';
  bool enabled = false;
  BaffleButtonState state = BaffleButtonState::kUnavailable;
  LetterTile tile = LetterTile::kGrey;
};

// The picture beside the letter box after a word is judged.
enum class GameMark { kNone, kTick, kCross };

// The instructions pane's rich text for an activity: kInstructionsHeader,
// the activity's instructions, kInstructionsTrailer.
std::string InstructionsRtf(GameActivity activity);

// The letter box of Conundrum and Scramble. TakeLetter: a click on letter
// button i adds letters[i] to the word and greys the button; false (nothing
// changes) for a number out of range or a button already taken.
// GiveBackLetters: every button blue and clickable again, the word empty.
template <std::size_t N>
bool TakeLetter(std::array<LetterButton, N>& buttons, const std::string& letters, int i,
                std::string* word) {
  if (i < 0 || i >= int(N) || std::size_t(i) >= letters.size() || !buttons[i].enabled) return false;
  *word += letters[i];
  buttons[i].enabled = false;
  buttons[i].tile = LetterTile::kGrey;
  return true;
}

template <std::size_t N>
void GiveBackLetters(std::array<LetterButton, N>& buttons, std::string* word) {
  for (LetterButton& b : buttons) {
    b.enabled = true;
    b.tile = LetterTile::kBlue;
  }
  word->clear();
}

// Where a timed game stands. Anagrams has no phases.
enum class GamePhase { kLaidOut, kChoosing, kPlaying, kEnded };

}  // namespace lexvra::games

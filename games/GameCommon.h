// What the four games' state machines share: the activities, the letter
// buttons with their colours, and the tick or cross.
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

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb x, Rgb y) { return x.r == y.r && x.g == y.g && x.b == y.b; }
  friend bool operator!=(Rgb x, Rgb y) { return !(x == y); }
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLetterBlue{192, 208, 255};       // letters of Conundrum and Scramble
constexpr Rgb kLetterGrey{192, 192, 192};       // disabled letters; Baffle state 0
constexpr Rgb kBaffleAvailable{255, 238, 221};  // Baffle's palette and state 1
constexpr Rgb kBaffleUsed{204, 187, 170};       // Baffle state 2

// The six colour slots of a letter button: 0 background pressed or
// hovered, 1 text pressed or hovered, 2 background, 3 text, 4 background
// focused, 5 the last slot (black).
using LetterPalette = std::array<Rgb, 6>;

// The palette the window gives all letter buttons when it resets them.
LetterPalette LetterPaletteFor(GameActivity activity);

// Baffle's state of a letter button.
enum class BaffleButtonState { kUnavailable = 0, kAvailable = 1, kUsed = 2 };

// One letter button as the window shows it. background is the colour of
// slot 2 (in Baffle also of slots 0 and 4, which follow the state); the text
// colours come from the palette of the activity.
struct LetterButton {
  char letter = ' ';
  bool enabled = false;
  BaffleButtonState state = BaffleButtonState::kUnavailable;
  Rgb background = kLetterGrey;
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
  buttons[i].background = kLetterGrey;
  return true;
}

template <std::size_t N>
void GiveBackLetters(std::array<LetterButton, N>& buttons, std::string* word) {
  for (LetterButton& b : buttons) {
    b.enabled = true;
    b.background = kLetterBlue;
  }
  word->clear();
}

// Where a timed game stands. Anagrams has no phases.
enum class GamePhase { kLaidOut, kChoosing, kPlaying, kEnded };

}  // namespace lexvra::games

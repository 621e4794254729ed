/*
 * Supplies what differs between activities, the button colours and the instructions document,
 * through two functions that keep no state.
 */
#include "games/GameCommon.h"

#include "games/GameTexts.h"

namespace lexvra::games {

LetterPalette LetterPaletteFor(GameActivity activity) {
  if (activity == GameActivity::kBaffle)
    return {kBaffleAvailable, Rgb{192, 0, 0},   kBaffleAvailable,
            Rgb{0, 0, 192},   kBaffleAvailable, kBlack};
  // Anagrams takes this palette too. Against Baffle's, the text colours swap roles: red at rest,
  // blue when pressed or hovered.
  return {kLetterBlue, Rgb{0, 0, 255}, kLetterBlue, Rgb{215, 0, 0}, kLetterBlue, kBlack};
}

std::string InstructionsRtf(GameActivity activity) {
  // A value outside the four enumerators matches no case and keeps this Anagrams text.
  const char* text = kAnagramsInstructions;
  switch (activity) {
    case GameActivity::kAnagrams:
      text = kAnagramsInstructions;
      break;
    case GameActivity::kBaffle:
      text = kBaffleInstructions;
      break;
    case GameActivity::kConundrum:
      text = kConundrumInstructions;
      break;
    case GameActivity::kScramble:
      text = kScrambleInstructions;
      break;
  }
  return std::string(kInstructionsHeader) + text + kInstructionsTrailer;
}

}  // namespace lexvra::games

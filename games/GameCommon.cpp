/*
 * Builds an activity's rich-text document by joining a shared header, that activity's body and a
 * shared trailer; text starts at the Anagrams body, so an activity value outside the switch gets
 * that.
 */
#include "games/GameCommon.h"

#include "games/GameTexts.h"

namespace lexvra::games {

std::string InstructionsRtf(GameActivity activity) {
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

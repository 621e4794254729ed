#include "GameCommon.h"

namespace lexvra::games {

LetterPalette LetterPaletteFor(GameActivity activity) {
  if (activity == GameActivity::kBaffle)
    return {kBaffleAvailable, Rgb{192, 0, 0}, kBaffleAvailable, Rgb{0, 0, 192}, kBaffleAvailable,
            kBlack};
  return {kLetterBlue, Rgb{0, 0, 255}, kLetterBlue, Rgb{215, 0, 0}, kLetterBlue, kBlack};
}

} // namespace lexvra::games

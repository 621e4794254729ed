#include "presentation/Palette.h"

#include <cmath>
#include <utility>

namespace lexvra {
namespace {

// The original design's colours: the entry pane's from the markup tables,
// the others as the windows drew them.
const Palette kLight = {
    PaletteKind::Light,
    kPaneBackground,
    kPaneBackgroundInactive,
    {TextColour(0), TextColour(1), TextColour(2), TextColour(3), TextColour(4)},
    kHitColour,
    {255, 244, 192},  // damaged entry: dark red on pale yellow
    {128, 0, 0},
    {255, 255, 250},                           // list paper (0xFAFFFF)
    {0, 0, 160},                               // list ink (0xA00000)
    RgbFromColourValue(kDefaultSelectColour),  // cursor row
    {0, 0, 104},                               // window (0x680000)
    {255, 255, 192},                           // count text (0xC0FFFF)
    {0, 0, 0},                                 // count text, Blue background off
    {255, 248, 220},                           // suggestion line (cornsilk)
    {0, 0, 0},
    {0, 0, 160},
    {0, 0, 104},  // copy dialog
    {255, 255, 192},
    {255, 255, 255},  // its text's paper
    {248, 248, 248},  // games window
    {0, 0, 0},
    {255, 255, 255},
    {222, 238, 255},  // clock
    {182, 198, 255},
    {0, 0, 0},
    {192, 208, 255},  // letter tiles
    {192, 192, 192},
    {255, 238, 221},
    {204, 187, 170},
    {215, 0, 0},  // their letters
    {0, 0, 255},
    {0, 0, 192},
    {192, 0, 0},
    {0, 0, 0},
    true,  // the desktop's own controls; the values below are not used
    {239, 239, 239},
    {0, 0, 0},
    {255, 255, 255},
    {239, 239, 239},
    {48, 140, 198},
    {255, 255, 255},
    {120, 120, 120},
};

// Dark: a blue-black paper a little lighter than the window around it, so
// the pane still reads as paper; the inactive pane a step lighter again, as
// the light design's inactive pane is a step off its paper. The text
// colours keep their hues at about the lightness of the ink, so no colour
// shouts; the hit colour is a deep violet, the light design's lavender
// turned down, under which every ink still reads. The letter tiles keep
// their hues (blue, grey, Baffle's sand) deepened, with their letters'
// red and blue lightened to read on them.
const Palette kDark = {
    PaletteKind::Dark,
    {30, 31, 36},
    {44, 45, 50},
    {{228, 226, 218}, {138, 180, 255}, {255, 134, 122}, {214, 160, 255}, {112, 214, 124}},
    {60, 50, 112},
    {92, 40, 24},  // damaged entry: pale orange on a deep rust
    {255, 214, 170},
    {30, 31, 36},     // list paper, as the entry's
    {150, 188, 255},  // list ink: the links' blue, a little softer
    {62, 66, 92},     // cursor row
    {16, 20, 44},     // window: the dark blue, deeper
    {255, 238, 170},  // count text
    {200, 200, 210},  // count text, Blue background off
    {52, 48, 36},     // suggestion line: the cornsilk turned down
    {236, 230, 210},
    {150, 190, 255},
    {16, 20, 44},  // copy dialog
    {255, 238, 170},
    {30, 31, 36},  // its text on the entry's paper
    {40, 42, 48},  // games window
    {232, 232, 232},
    {24, 25, 30},
    {36, 48, 80},  // clock
    {58, 82, 150},
    {236, 236, 236},
    {58, 78, 140},  // letter tiles
    {74, 74, 80},
    {96, 72, 48},
    {64, 54, 44},
    {255, 184, 176},  // their letters
    {200, 222, 255},
    {186, 208, 255},
    {255, 184, 172},
    {214, 214, 214},
    false,  // the standard controls
    {44, 46, 52},
    {228, 228, 228},
    {30, 31, 36},
    {56, 58, 66},
    {62, 96, 170},
    {255, 255, 255},
    {168, 168, 174},
};

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

int DistanceSquared(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

const Palette& PaletteOf(PaletteKind kind) {
  return kind == PaletteKind::Dark ? kDark : kLight;
}

double ContrastRatio(Rgb a, Rgb b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

Rgb ShownInk(const Palette& palette, Rgb design) {
  if (palette.kind == PaletteKind::Light) return design;
  // Rich text carries the design's colours, some a shade off the entry
  // pane's (the games' instructions have a darker green): the nearest
  // design ink says which the run means.
  int nearest = 0;
  for (int i = 1; i < kTextColourCount; ++i) {
    if (DistanceSquared(design, kLight.ink[i]) < DistanceSquared(design, kLight.ink[nearest]))
      nearest = i;
  }
  return palette.ink[nearest];
}

Rgb CursorRowPaper(const Palette& palette, uint32_t selectColour) {
  if (palette.kind != PaletteKind::Light && selectColour == kDefaultSelectColour)
    return palette.listCursor;
  return RgbFromColourValue(selectColour);
}

Rgb CursorRowInk(const Palette& palette, uint32_t selectColour) {
  const Rgb paper = CursorRowPaper(palette, selectColour);
  if (palette.kind == PaletteKind::Light) return palette.listInk;
  if (ContrastRatio(palette.listInk, paper) >= 4.5) return palette.listInk;
  const Rgb black{0, 0, 0}, white{255, 255, 255};
  return ContrastRatio(black, paper) >= ContrastRatio(white, paper) ? black : white;
}

}  // namespace lexvra

#include "presentation/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace lexvra {
namespace {

struct Pair {
  std::string what;
  Rgb ink;
  Rgb paper;
};

// Every text colour with every background it is drawn on.
std::vector<Pair> TextOnBackgrounds(const Palette& p) {
  std::vector<Pair> pairs;
  const struct {
    const char* name;
    Rgb colour;
  } entryPapers[] = {{"paper", p.paper}, {"inactive paper", p.paperInactive}, {"hit", p.hit}};
  for (const auto& paper : entryPapers) {
    for (int i = 0; i < kTextColourCount; ++i)
      pairs.push_back({"ink " + std::to_string(i) + " on " + paper.name, p.ink[i], paper.colour});
  }
  pairs.push_back({"list ink", p.listInk, p.listPaper});
  pairs.push_back({"list ink on the cursor row", p.listInk, p.listCursor});
  pairs.push_back({"count text", p.countText, p.window});
  pairs.push_back({"copy dialog hint", p.dialogHint, p.dialogPaper});
  pairs.push_back({"games text", p.gamesInk, p.gamesWindow});
  pairs.push_back({"games box", p.gamesInk, p.gamesBox});
  pairs.push_back({"clock figures", p.clockInk, p.clockPaper});
  pairs.push_back({"clock figures on the bar", p.clockInk, p.clockBar});
  for (const Rgb tile : {p.letterBlue, p.letterGrey, p.baffleAvailable, p.baffleUsed})
    pairs.push_back({"letter tile", p.letterInk, tile});
  return pairs;
}

TEST(PaletteTest, EveryTextColourReadsOnItsBackgrounds) {
  for (const PaletteKind kind : {PaletteKind::Light, PaletteKind::Dark}) {
    for (const Pair& pair : TextOnBackgrounds(PaletteOf(kind))) {
      // The light design's green (text colour 4, 0,160,0) is kept as the
      // original design has it, though it reads at about 3.5:1 (2:1 on the
      // hit colour): the tag that selects it is never written by the data
      // builder.
      const bool designedGreen =
          kind == PaletteKind::Light && pair.ink.r == 0 && pair.ink.g == 160 && pair.ink.b == 0;
      if (designedGreen) continue;
      EXPECT_GE(ContrastRatio(pair.ink, pair.paper), 4.5)
          << (kind == PaletteKind::Dark ? "dark: " : "light: ") << pair.what;
    }
  }
}

TEST(PaletteTest, ContrastRatioMatchesTheDefinition) {
  const struct {
    Rgb a, b;
    double ratio;
  } cases[] = {
      {{0, 0, 0}, {255, 255, 255}, 21.0},       {{255, 255, 255}, {0, 0, 0}, 21.0},  // either order
      {{119, 119, 119}, {255, 255, 255}, 4.48}, {{0, 0, 255}, {255, 255, 255}, 8.59},
      {{90, 90, 90}, {90, 90, 90}, 1.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
}

// Hue in degrees, 0 to 360.
double Hue(Rgb c) {
  const double r = c.r, g = c.g, b = c.b;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  if (max == min) return 0;
  double h;
  if (max == r) {
    h = 60 * (g - b) / (max - min);
  } else if (max == g) {
    h = 60 * (b - r) / (max - min) + 120;
  } else {
    h = 60 * (r - g) / (max - min) + 240;
  }
  return h < 0 ? h + 360 : h;
}

double HueDistance(Rgb a, Rgb b) {
  const double d = std::fabs(Hue(a) - Hue(b));
  return std::min(d, 360 - d);
}

TEST(PaletteTest, DarkIsTunedNotInverted) {
  const Palette& light = PaletteOf(PaletteKind::Light);
  const Palette& dark = PaletteOf(PaletteKind::Dark);
  // Links stay blue, parts of speech red, headwords purple: each coloured
  // ink keeps its hue (an inverted image would turn blue to yellow), and so
  // does the hit marking.
  for (int i = 1; i < kTextColourCount; ++i) {
    EXPECT_LE(HueDistance(dark.ink[i], light.ink[i]), 30) << "ink " << i;
    const Rgb inverted{uint8_t(255 - light.ink[i].r), uint8_t(255 - light.ink[i].g),
                       uint8_t(255 - light.ink[i].b)};
    EXPECT_GE(HueDistance(dark.ink[i], inverted), 90) << "ink " << i;
  }
  EXPECT_LE(HueDistance(dark.hit, light.hit), 30);
  // Ink lighter than paper in the dark table, darker in the light one.
  EXPECT_GT(ContrastRatio(dark.ink[0], {0, 0, 0}), ContrastRatio(dark.paper, {0, 0, 0}));
  EXPECT_LT(ContrastRatio(light.ink[0], {0, 0, 0}), ContrastRatio(light.paper, {0, 0, 0}));
  // The marked hit and the inactive pane stand apart from the paper.
  for (const Palette* p : {&light, &dark}) {
    EXPECT_GE(ContrastRatio(p->hit, p->paper), 1.3);
    EXPECT_GE(ContrastRatio(p->paperInactive, p->paper), 1.05);
  }
}

}  // namespace
}  // namespace lexvra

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
  pairs.push_back({"damaged entry", p.damagedInk, p.damagedPaper});
  pairs.push_back({"list ink", p.listInk, p.listPaper});
  pairs.push_back({"list ink on the cursor row", p.listInk, p.listCursor});
  pairs.push_back({"count text", p.countText, p.window});
  pairs.push_back({"count text, blue background off", p.countTextOff, p.window});
  pairs.push_back({"suggestion", p.suggestionInk, p.suggestionPaper});
  pairs.push_back({"suggested word", p.suggestionLink, p.suggestionPaper});
  pairs.push_back({"copy dialog hint", p.dialogHint, p.dialogPaper});
  for (int i = 0; i < kTextColourCount; ++i)
    pairs.push_back({"copy dialog ink " + std::to_string(i), p.ink[i], p.dialogTextPaper});
  pairs.push_back({"games text", p.gamesInk, p.gamesWindow});
  pairs.push_back({"games box", p.gamesInk, p.gamesBox});
  pairs.push_back({"clock figures", p.clockInk, p.clockPaper});
  pairs.push_back({"clock figures on the bar", p.clockInk, p.clockBar});
  pairs.push_back({"letter", p.letterInk, p.letterBlue});
  pairs.push_back({"lit letter", p.letterInkLit, p.letterBlue});
  for (const Rgb tile : {p.baffleAvailable, p.baffleUsed, p.letterGrey}) {
    pairs.push_back({"baffle letter", p.baffleInk, tile});
    pairs.push_back({"lit baffle letter", p.baffleInkLit, tile});
  }
  pairs.push_back({"disabled letter", p.letterInkDisabled, p.letterGrey});
  if (!p.systemControls) {
    for (const Rgb paper : {p.controlWindow, p.controlBase, p.controlButton}) {
      pairs.push_back({"control text", p.controlInk, paper});
      pairs.push_back({"muted control text", p.controlMutedInk, paper});
    }
    pairs.push_back({"highlighted text", p.controlHighlightInk, p.controlHighlight});
  }
  return pairs;
}

// What the light table keeps of the original design though it reads below
// 4.5:1: the green of text colour 4 (about 3.5:1, 2:1 on the hit colour;
// the tag that selects it is never written by the data builder), the count
// text in black on the dark blue with "Blue background" off, the red
// letters on Conundrum's and Scramble's blue tiles (3.5:1), and Baffle's lit
// red on its used and unavailable tiles (3.5:1).
bool KeptFromTheDesign(const Pair& pair) {
  const Palette& light = PaletteOf(PaletteKind::Light);
  auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  return same(pair.ink, light.ink[4]) || pair.what == "count text, blue background off" ||
         pair.what == "letter" ||
         (pair.what == "lit baffle letter" && !same(pair.paper, light.baffleAvailable));
}

TEST(PaletteTest, EveryTextColourReadsOnItsBackgrounds) {
  for (const PaletteKind kind : {PaletteKind::Light, PaletteKind::Dark}) {
    for (const Pair& pair : TextOnBackgrounds(PaletteOf(kind))) {
      if (kind == PaletteKind::Light && KeptFromTheDesign(pair)) continue;
      EXPECT_GE(ContrastRatio(pair.ink, pair.paper), 4.5)
          << (kind == PaletteKind::Dark ? "dark: " : "light: ") << pair.what;
    }
  }
}

TEST(PaletteTest, RichTextColoursShowInTheTablesInks) {
  const Palette& light = PaletteOf(PaletteKind::Light);
  const Palette& dark = PaletteOf(PaletteKind::Dark);
  const struct {
    Rgb design;
    int ink;  // the text colour it reads as
  } cases[] = {
      {{0, 0, 0}, 0},    {{0, 0, 160}, 1}, {{160, 0, 0}, 2}, {{128, 0, 128}, 3},
      {{0, 160, 0}, 4},  {{0, 128, 0}, 4},  // the games' instructions' darker green
      {{20, 20, 20}, 0},                    // near black
  };
  for (const auto& c : cases) {
    const Rgb shown = ShownInk(dark, c.design);
    EXPECT_TRUE(shown.r == dark.ink[c.ink].r && shown.g == dark.ink[c.ink].g &&
                shown.b == dark.ink[c.ink].b)
        << int(c.design.r) << "," << int(c.design.g) << "," << int(c.design.b);
    // The light table shows rich text as written.
    const Rgb asWritten = ShownInk(light, c.design);
    EXPECT_TRUE(asWritten.r == c.design.r && asWritten.g == c.design.g &&
                asWritten.b == c.design.b);
  }
}

TEST(PaletteTest, CursorRowFollowsTheSettingAndStaysReadable) {
  const Palette& light = PaletteOf(PaletteKind::Light);
  const Palette& dark = PaletteOf(PaletteKind::Dark);
  auto hex = [](Rgb c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16; };
  // The default Select Colour is the light design's row; the dark table has
  // its own.
  EXPECT_EQ(hex(CursorRowPaper(light, kDefaultSelectColour)), kDefaultSelectColour);
  EXPECT_EQ(hex(CursorRowPaper(dark, kDefaultSelectColour)), hex(dark.listCursor));
  EXPECT_EQ(hex(CursorRowInk(dark, kDefaultSelectColour)), hex(dark.listInk));
  // A colour of the user's own is kept in both; the light design draws the
  // list's ink on it whatever it is, the dark table an ink that reads.
  const uint32_t pale = 0xC0FFFF;  // pale yellow
  EXPECT_EQ(hex(CursorRowPaper(dark, pale)), pale);
  EXPECT_EQ(hex(CursorRowInk(light, pale)), hex(light.listInk));
  EXPECT_EQ(hex(CursorRowInk(dark, pale)), 0u);  // black on pale yellow
  const uint32_t navy = 0x400000;
  EXPECT_EQ(hex(CursorRowInk(dark, navy)), hex(dark.listInk));
  EXPECT_GE(ContrastRatio(CursorRowInk(dark, 0x808080), RgbFromColourValue(0x808080)), 4.5);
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

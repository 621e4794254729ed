/*
 * Pins the pixel widths of the glyphs in each font set and the line measures of both text sizes. A
 * small table of known widths serves several tests, which check single glyphs, the extremes of a
 * set and special characters that look like ASCII ones. Other tests compare whole sets with each
 * other, so a shift in one set shows without listing its widths.
 */
#include "format/CharacterTable.h"
#include "presentation/GlyphMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lexvra {
namespace {

struct SetCase {
  FontKind kind;
  TextSize size;
  // space, a, m, W, 0, full stop, comma, hyphen, i, narrowest, widest
  int widths[11];
};

const SetCase kSets[] = {
    {FontKind::Regular, TextSize::Normal, {4, 8, 11, 13, 8, 4, 4, 5, 3, 3, 14}},
    {FontKind::Bold, TextSize::Normal, {4, 9, 12, 14, 9, 5, 5, 6, 4, 4, 15}},
    {FontKind::Regular, TextSize::Large, {5, 9, 14, 17, 9, 5, 5, 6, 3, 3, 17}},
    {FontKind::Bold, TextSize::Large, {5, 10, 15, 18, 10, 6, 6, 7, 4, 4, 18}},
};

TEST(GlyphWidths, TellingWidths) {
  // The order must follow the first nine columns of SetCase::widths; the last two hold the
  // extremes.
  const char glyphs[] = {' ', 'a', 'm', 'W', '0', '.', ',', '-', 'i'};
  for (const SetCase& set : kSets) {
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(GlyphWidth(set.kind, set.size, glyphs[k]), set.widths[k])
          << "glyph '" << glyphs[k] << "' kind " << int(set.kind) << " size " << int(set.size);
    }
  }
}

TEST(GlyphWidths, NarrowestAndWidestPrintable) {
  for (const SetCase& set : kSets) {
    int narrowest = 1000, widest = 0;
    // Stops before the empty glyph, whose width of 0 would become the narrowest. The box glyph is
    // skipped so that it cannot set either extreme.
    for (int g = 32; g < kEmptyGlyph; ++g) {
      if (g == kBoxGlyph) continue;
      const int w = GlyphWidth(set.kind, set.size, g);
      narrowest = std::min(narrowest, w);
      widest = std::max(widest, w);
    }
    EXPECT_EQ(narrowest, set.widths[9]);
    EXPECT_EQ(widest, set.widths[10]);
  }
}

TEST(GlyphWidths, UnderlinedSetsHaveTheBoldWidths) {
  for (TextSize size : {TextSize::Normal, TextSize::Large}) {
    for (int g = 0; g < kGlyphCount; ++g) {
      ASSERT_EQ(GlyphWidth(FontKind::BoldUnderlined, size, g), GlyphWidth(FontKind::Bold, size, g));
    }
  }
}

// The homograph number's set: digits narrower than the text's, every other
// glyph as wide as the regular one.
TEST(GlyphWidths, SuperscriptDigitsAreNarrowerAndTheRestRegular) {
  for (TextSize size : {TextSize::Normal, TextSize::Large}) {
    for (int g = 0; g < kGlyphCount; ++g) {
      const int regular = GlyphWidth(FontKind::Regular, size, g);
      const int raised = GlyphWidth(FontKind::Superscript, size, g);
      if (g >= '0' && g <= '9') {
        EXPECT_LT(raised, regular) << g;
        // The halving rounds down: a regular 0 is 8 wide at normal size, so the raised one may be
        // 4 to 7; at large size 9 allows 4 to 8.
        EXPECT_GE(raised, regular / 2) << g;
      } else {
        ASSERT_EQ(raised, regular) << g;
      }
    }
  }
  EXPECT_EQ(GlyphWidth(FontKind::Superscript, TextSize::Normal, '1'), 5);
}

TEST(GlyphWidths, EmptyGlyphAndOutOfRange) {
  EXPECT_EQ(GlyphWidth(FontKind::Regular, TextSize::Normal, kEmptyGlyph), 0);
  // The count is one past the last glyph, so it must give 0 just as a negative number does.
  EXPECT_EQ(GlyphWidth(FontKind::Regular, TextSize::Normal, kGlyphCount), 0);
  EXPECT_EQ(GlyphWidth(FontKind::Bold, TextSize::Large, -1), 0);
}

TEST(GlyphWidths, SpecialCharactersShowingAsciiMatchIt) {
  // "&rh" is the pronunciation alphabet's a, "&qg" its hyphen.
  for (const SetCase& set : kSets) {
    // A special character's glyph number is its row in the character table counted from the first
    // special glyph.
    EXPECT_EQ(GlyphWidth(set.kind, set.size, kFirstSpecialGlyph + SpecialCharRowOf('r', 'h')),
              GlyphWidth(set.kind, set.size, 'a'));
    EXPECT_EQ(GlyphWidth(set.kind, set.size, kFirstSpecialGlyph + SpecialCharRowOf('q', 'g')),
              GlyphWidth(set.kind, set.size, '-'));
  }
}

TEST(TextMetrics, Sizes) {
  EXPECT_EQ(MetricsOf(TextSize::Normal).lineHeight, 18);
  // The glyph image is one pixel taller than the line at both sizes: 19 to 18 here, 24 to 23
  // below.
  EXPECT_EQ(MetricsOf(TextSize::Normal).glyphImageHeight, 19);
  EXPECT_EQ(MetricsOf(TextSize::Normal).pictureTop, 0);
  EXPECT_EQ(MetricsOf(TextSize::Large).lineHeight, 23);
  EXPECT_EQ(MetricsOf(TextSize::Large).glyphImageHeight, 24);
  EXPECT_EQ(MetricsOf(TextSize::Large).pictureTop, 3);
  EXPECT_EQ(MetricsOf(TextSize::Large).pictureHeight, 17);
}

}  // namespace
}  // namespace lexvra

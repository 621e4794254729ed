// lexvra-glyph-widths: writes presentation/GlyphWidths.cpp, the committed
// advance-width tables of the entry pane's glyph sets.
//
//   lexvra-glyph-widths > presentation/GlyphWidths.cpp
//
// Widths follow DejaVu Sans and DejaVu Sans Bold at the rasterising sizes of
// GlyphMetrics.h, rounded to whole pixels, then bent to the pane's fixed
// metrics: the telling glyphs below have set widths, every printable glyph
// lies between the set's narrowest and widest width, em-wide glyphs take the
// widest, and a special character that shows a plain ASCII character has that
// character's width. Run it again only when the special-character table or
// these rules change; the tables are data, not build output.
#include "format/CharacterTable.h"
#include "presentation/GlyphMetrics.h"

#include <QGuiApplication>
#include <QRawFont>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct SetRules {
  const char* name;
  bool bold;
  lexvra::TextSize size;
  int narrowest, widest;
  // space, a, m, W, 0, full stop and comma, hyphen, i
  int space, a, m, W, zero, stop, hyphen, i;
};

const SetRules kSets[4] = {
    {"kRegularNormal", false, lexvra::TextSize::Normal, 3, 14, 4, 8, 11, 13, 8, 4, 5, 3},
    {"kBoldNormal", true, lexvra::TextSize::Normal, 4, 15, 4, 9, 12, 14, 9, 5, 6, 4},
    {"kRegularLarge", false, lexvra::TextSize::Large, 3, 17, 5, 9, 14, 17, 9, 5, 6, 3},
    {"kBoldLarge", true, lexvra::TextSize::Large, 4, 18, 5, 10, 15, 18, 10, 6, 7, 4},
};

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Advance of a string in font units (combining marks add nothing); -1 when
// the font lacks one of its characters.
double Units(const QRawFont& font, const QString& s) {
  QVector<quint32> glyphs = font.glyphIndexesForString(s);
  QVector<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  double sum = 0;
  for (int k = 0; k < glyphs.size(); ++k) {
    if (glyphs[k] == 0) return -1;
    sum += advances[k].x();
  }
  return sum;
}

int Round(double x) {
  return static_cast<int>(std::floor(x + 0.5));
}

std::vector<int> Widths(const SetRules& rules) {
  QRawFont font(QString(kFontDir) + (rules.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"),
                2048.0);
  if (!font.isValid()) {
    std::fprintf(stderr, "lexvra-glyph-widths: cannot load DejaVu Sans from %s\n", kFontDir);
    std::exit(1);
  }
  const double scale = lexvra::MetricsOf(rules.size).fontPixelSize / font.unitsPerEm();
  auto natural = [&](double units) {
    if (units < 0) units = 1300;  // drawn by code: about a lower-case letter
    if (units >= font.unitsPerEm()) return rules.widest;
    int w = Round(units * scale);
    return w < rules.narrowest ? rules.narrowest : w > rules.widest ? rules.widest : w;
  };
  std::vector<int> w(lexvra::kGlyphCount, 0);
  for (int c = 0; c < 32; ++c) w[c] = rules.narrowest;
  for (int c = 32; c < 127; ++c) w[c] = natural(Units(font, QString(QChar(c))));
  w[lexvra::kBoxGlyph] = natural(Units(font, "0"));
  w[' '] = rules.space;
  w['a'] = rules.a;
  w['m'] = rules.m;
  w['W'] = rules.W;
  w['0'] = rules.zero;
  w['.'] = w[','] = rules.stop;
  w['-'] = rules.hyphen;
  w['i'] = rules.i;
  for (int r = 0; r < lexvra::kSpecialCharCount; ++r) {
    const lexvra::SpecialChar& sc = lexvra::SpecialCharAt(r);
    int& g = w[lexvra::kFirstSpecialGlyph + r];
    QString shows = QString::fromUtf8(sc.shows);
    if (std::strcmp(sc.drawNote, "narrow-blank") == 0) {
      g = rules.narrowest;
    } else if (shows.size() == 1 && shows[0].unicode() > 32 && shows[0].unicode() < 127) {
      g = w[shows[0].unicode()];
    } else {
      g = natural(Units(font, shows));
    }
  }
  w[lexvra::kEmptyGlyph] = 0;
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  std::printf(
      "// Advance widths of the entry pane's glyph sets, in pixels, one table per\n"
      "// FontKind and TextSize (the bold underlined sets share the bold tables;\n"
      "// the superscript set's digits are five eighths of the regular ones).\n"
      "// Written by lexvra-glyph-widths (presentation/widthgen/main.cpp); edit the\n"
      "// rules there and run it again rather than editing these numbers.\n"
      "#include \"GlyphMetrics.h\"\n\nnamespace lexvra {\nnamespace {\n\n");
  for (const SetRules& rules : kSets) {
    std::vector<int> w = Widths(rules);
    std::printf("const uint8_t %s[kGlyphCount] = {\n", rules.name);
    for (int g = 0; g < lexvra::kGlyphCount; g += 16) {
      std::printf("   ");
      for (int k = g; k < g + 16 && k < lexvra::kGlyphCount; ++k) std::printf(" %2d,", w[k]);
      std::printf("  // %d\n", g);
    }
    std::printf("};\n\n");
  }
  std::printf(
      "} // namespace\n\n"
      "int GlyphWidth(FontKind kind, TextSize size, int glyph) {\n"
      "  if (glyph < 0 || glyph >= kGlyphCount) return 0;\n"
      "  if (kind == FontKind::Superscript) {\n"
      "    const int regular = GlyphWidth(FontKind::Regular, size, glyph);\n"
      "    return glyph >= '0' && glyph <= '9' ? (regular * 5 + 4) / 8 : regular;\n"
      "  }\n"
      "  const bool bold = kind != FontKind::Regular;\n"
      "  if (size == TextSize::Large) return bold ? kBoldLarge[glyph] : kRegularLarge[glyph];\n"
      "  return bold ? kBoldNormal[glyph] : kRegularNormal[glyph];\n"
      "}\n\n"
      "} // namespace lexvra\n");
  return 0;
}

// Text sizes and glyph metrics of the entry pane. Layout, drawing and click
// mapping all measure with these tables, in logical pixels; the glyph images
// (glyphs/GlyphSets.h) are made to exactly these widths.
#pragma once

#include "presentation/MarkupTables.h"

#include <cstdint>

namespace lexvra {

enum class TextSize : uint8_t { Normal = 0, Large = 1 };

struct TextMetrics {
  int lineHeight;        // one laid-out line
  int glyphImageHeight;  // height of a glyph image; only lineHeight rows are drawn
  int pictureTop;        // pictures are drawn this far below the line's top
  int pictureHeight;     // the same at both sizes
  int baseline;          // text baseline below the line's top
  double fontPixelSize;  // size at which the glyphs are rasterised
};

const TextMetrics& MetricsOf(TextSize size);

// A glyph set holds kGlyphCount glyphs: 0..127 by ASCII code (0..31 are
// blank placeholders, 127 is a box), 128 + r for special character r, and the
// empty glyph.
constexpr int kGlyphCount = 454;
constexpr int kFirstSpecialGlyph = 128;
constexpr int kBoxGlyph = 127;
constexpr int kEmptyGlyph = 453;

// Advance width in pixels of glyph g in the set of a FontKind and TextSize;
// 0 for g outside 0..453. The bold underlined set has the bold widths.
int GlyphWidth(FontKind kind, TextSize size, int glyph);

// Where the pane's lines start: a line's first element is drawn at
// kLeftMargin + its indent.
constexpr int kLeftMargin = 7;

}  // namespace lexvra

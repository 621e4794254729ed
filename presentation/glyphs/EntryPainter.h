// Drawing laid-out DisplayText with the glyph sets: DrawEntryLine draws one
// LineRecord onto a QPainter, PrepareEntryLine makes ready what it will
// draw; RenderEntryImage draws a whole entry into an image (the
// command-line tool and tests).
#pragma once

#include "presentation/Diagnostics.h"
#include "presentation/DisplayWalker.h"
#include "presentation/Palette.h"
#include "presentation/glyphs/GlyphSets.h"
#include "presentation/glyphs/QtColour.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <string>
#include <vector>

namespace lexvra {

// Drawing state that lasts for one paint: the palette's inks and hit colour
// on the pane's paper, and a hit that spans lines keeps its background into
// the next line drawn. Start each paint with background == paneBackground.
struct EntryDrawState {
  const Palette* colours;
  QColor paneBackground;
  QColor background;
  EntryDrawState(const Palette& palette, QColor pane)
      : colours(&palette), paneBackground(pane), background(pane) {}
  // The light design's inks.
  explicit EntryDrawState(QColor pane) : EntryDrawState(PaletteOf(PaletteKind::Light), pane) {}
};

// Draws a tinted glyph or picture image into the cell of `width` by
// `height` logical pixels at (x, top), one image pixel to one device pixel:
// the cell's start is taken to the nearest device pixel and the image cut
// at the next cell's. At a fractional ratio (1.25, 1.5) whole logical
// pixels fall between device pixels, and scaling the image into the cell
// would drop or double device columns and rows (an r or an m losing a
// stroke); this way every glyph is drawn as it was rasterised.
void DrawGlyphImage(QPainter& painter, const QImage& tinted, int x, int top, int width, int height);

// Draws line `index` of the layout of [text, text + size) with its top edge
// at `top`, from kLeftMargin + its indent, in the glyphs' device-pixel ratio.
// Every glyph and picture paints its whole cell (advance by line height):
// ink in the state's ink for the text colour of the innermost tag, paper in
// the current background, which "<" turns to the hit colour and ">" back to
// the pane's.
// "^" codes that name nothing add "Bad ^p value" to diagnostics (may be
// null); so do unknown fonts, which the tag table cannot produce.
// REQUIRES: index + 1 < lines.size().
void DrawEntryLine(QPainter& painter, const GlyphSets& glyphs, const char* text, std::size_t size,
                   const std::vector<LineRecord>& lines, std::size_t index, TextSize textSize,
                   int top, EntryDrawState* state, DiagnosticList* diagnostics);

// Rasterises and inks, without drawing anything, the glyphs and pictures
// that DrawEntryLine draws for line `index` in these colours: the glyph sets
// keep them, and the drawing that follows only copies them. The entry pane
// does this for its first lines while the window system maps the window.
// REQUIRES: index + 1 < lines.size().
void PrepareEntryLine(const GlyphSets& glyphs, const char* text, std::size_t size,
                      const std::vector<LineRecord>& lines, std::size_t index, TextSize textSize,
                      const Palette& colours);

// The whole layout drawn as the entry pane draws it: `width` logical pixels
// wide, one row of line height per line, on `background`, at the ratio.
QImage RenderEntryImage(const std::string& display, const std::vector<LineRecord>& lines,
                        int lineCount, TextSize textSize, int width, qreal ratio, QColor background,
                        DiagnosticList* diagnostics);

}  // namespace lexvra

#include "presentation/glyphs/EntryPainter.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lexvra {
namespace {

void ReportFont(DiagnosticList* diagnostics, const char* what, const WalkStep& step) {
  char message[96];
  std::snprintf(message, sizeof message, "%s: tag = %d, tagx = %d, font = %d", what, step.topTag,
                step.depth, static_cast<int>(step.font));
  Report(diagnostics, message);
}

bool KnownFont(FontKind font) {
  return static_cast<int>(font) < kFontKindCount;
}

// A cell of logical pixels as the device pixels it covers: its edges taken
// to the nearest device pixel, through the painter's whole transform, which
// scales and translates only (widgets, images). The translation may itself
// fall between device pixels (a widget at an odd logical offset at 1.5), so
// it is rounded with the cell, not on its own.
struct DeviceCell {
  qreal x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // device pixels
  qreal sx = 1, sy = 1, dx = 0, dy = 0;  // the transform
  bool valid = false;

  DeviceCell(const QPainter& painter, int x, int top, int width, int height) {
    const QTransform& t = painter.deviceTransform();
    sx = t.m11();
    sy = t.m22();
    dx = t.dx();
    dy = t.dy();
    valid = sx > 0 && sy > 0;
    x0 = std::round(dx + x * sx);
    x1 = std::round(dx + (x + width) * sx);
    y0 = std::round(dy + top * sy);
    y1 = std::round(dy + (top + height) * sy);
  }
  // Device rectangle (left, top, w, h) in the painter's logical coordinates.
  QRectF Logical(qreal left, qreal top, qreal w, qreal h) const {
    return QRectF((left - dx) / sx, (top - dy) / sy, w / sx, h / sy);
  }
};

// The inked image of a glyph or picture step, as the pane draws it; null
// for steps that draw nothing.
const QImage* InkedImage(const GlyphSets& glyphs, const WalkStep& step, TextSize textSize,
                         const Palette& colours) {
  const Element& e = step.element;
  if ((e.kind != ElementKind::Glyph && e.kind != ElementKind::Picture) || step.width <= 0) {
    return nullptr;
  }
  if (e.kind == ElementKind::Glyph && !KnownFont(step.font)) return nullptr;
  const QImage& mask = e.kind == ElementKind::Picture
                           ? glyphs.PictureMask(textSize, e.value)
                           : glyphs.GlyphMask(step.font, textSize, e.value);
  return &glyphs.Inked(mask, ToQColor(InkOf(colours, step.colour)));
}

}  // namespace

void DrawGlyphImage(QPainter& painter, const QImage& image, int x, int top, int width, int height) {
  const DeviceCell cell(painter, x, top, width, height);
  if (!cell.valid) return;
  // The whole width: an opaque image drawn after it covers a shared device
  // column with its own, an inked one adds its ink there.
  const qreal w = image.width();
  const qreal h = std::min<qreal>(image.height(), cell.y1 - cell.y0);
  if (w <= 0 || h <= 0) return;
  painter.drawImage(cell.Logical(cell.x0, cell.y0, w, h), image, QRectF(0, 0, w, h));
}

// Paper: the cell's device pixels in the background.
void FillCell(QPainter& painter, int x, int top, int width, int height, const QColor& colour) {
  const DeviceCell cell(painter, x, top, width, height);
  if (!cell.valid || cell.x1 <= cell.x0 || cell.y1 <= cell.y0) return;
  painter.fillRect(cell.Logical(cell.x0, cell.y0, cell.x1 - cell.x0, cell.y1 - cell.y0), colour);
}

void DrawEntryLine(QPainter& painter, const GlyphSets& glyphs, const char* text, std::size_t size,
                   const std::vector<LineRecord>& lines, std::size_t index, TextSize textSize,
                   int top, EntryDrawState* state, DiagnosticList* diagnostics) {
  const TextMetrics& metrics = MetricsOf(textSize);
  const int lineHeight = metrics.lineHeight;
  // Two walks of the line: the paper of every cell, then the ink over it.
  // At a fractional ratio two cells can share a device column, and the ink
  // of both must show there; drawn cell by cell, each cell's paper would
  // wipe the ink its left neighbour put in that column.
  WalkStep step;
  {
    LineWalker walker(text, size, lines, index, textSize);
    while (walker.Next(&step)) {
      const Element& e = step.element;
      if (e.kind == ElementKind::HitStart) {
        state->background = ToQColor(state->colours->hit);
      } else if (e.kind == ElementKind::HitEnd) {
        state->background = state->paneBackground;
      } else if ((e.kind == ElementKind::Tab || e.kind == ElementKind::Glyph ||
                  e.kind == ElementKind::Picture) &&
                 step.width > 0) {
        // A tab's gap takes the background too, so a hit reads as one band.
        FillCell(painter, step.x, top, step.width, lineHeight, state->background);
      }
    }
  }
  LineWalker walker(text, size, lines, index, textSize);
  while (walker.Next(&step)) {
    const Element& e = step.element;
    switch (e.kind) {
      case ElementKind::BadCode:
        Report(diagnostics, "Bad ^p value");
        break;
      case ElementKind::TagClose:
        // The tag table holds only the three kinds; kept as a guard should
        // it ever hold another.
        if (!KnownFont(step.font)) ReportFont(diagnostics, "Bad font value", step);
        break;
      case ElementKind::Glyph:
      case ElementKind::Picture: {
        if (e.kind == ElementKind::Glyph && step.width > 0 && !KnownFont(step.font)) {
          ReportFont(diagnostics, "Unknown font value", step);
          break;
        }
        // Only the top line-height rows of a glyph image are drawn.
        if (const QImage* inked = InkedImage(glyphs, step, textSize, *state->colours)) {
          DrawGlyphImage(painter, *inked, step.x, top, step.width, lineHeight);
        }
        break;
      }
      default:
        break;
    }
  }
}

void PrepareEntryLine(const GlyphSets& glyphs, const char* text, std::size_t size,
                      const std::vector<LineRecord>& lines, std::size_t index, TextSize textSize,
                      const Palette& colours) {
  WalkStep step;
  LineWalker walker(text, size, lines, index, textSize);
  while (walker.Next(&step)) (void)InkedImage(glyphs, step, textSize, colours);
}

QImage RenderEntryImage(const std::string& display, const std::vector<LineRecord>& lines,
                        int lineCount, TextSize textSize, int width, qreal ratio, QColor background,
                        DiagnosticList* diagnostics) {
  const GlyphSets& glyphs = GlyphSets::ForDevicePixelRatio(ratio);
  const int lineHeight = MetricsOf(textSize).lineHeight;
  // A layout without lines still gives an image one row high.
  const int rows = lineCount > 0 ? lineCount : 1;
  // Rounded up so that a fractional ratio cuts nothing off: 101 logical pixels at 1.5 are 151.5,
  // so 152.
  QImage image(static_cast<int>(std::ceil(width * ratio)),
               static_cast<int>(std::ceil(rows * lineHeight * ratio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  // Fills the margins and line ends too, which no cell paints.
  image.fill(background);
  QPainter painter(&image);
  EntryDrawState state(background);
  for (int line = 0; line < lineCount; ++line) {
    DrawEntryLine(painter, glyphs, display.data(), display.size(), lines, line, textSize,
                  line * lineHeight, &state, diagnostics);
  }
  return image;
}

}  // namespace lexvra

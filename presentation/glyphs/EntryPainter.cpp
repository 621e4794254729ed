/*
 * Paints laid-out entry text by walking a line's elements and copying a tinted glyph or picture
 * image for each visible one. Markers for hits draw nothing themselves but change the background
 * held in EntryDrawState, which later cells and tabs use. RenderEntryImage runs the same drawing
 * over all lines, top to bottom, with one shared state, so a hit open at a line's end continues on
 * the next.
 */
#include "presentation/glyphs/EntryPainter.h"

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

}  // namespace

QColor ToQColor(Rgb rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

void DrawEntryLine(QPainter& painter, const GlyphSets& glyphs, const char* text, std::size_t size,
                   const std::vector<LineRecord>& lines, std::size_t index, TextSize textSize,
                   int top, EntryDrawState* state, DiagnosticList* diagnostics) {
  const TextMetrics& metrics = MetricsOf(textSize);
  const qreal ratio = glyphs.DevicePixelRatio();
  const int lineHeight = metrics.lineHeight;
  LineWalker walker(text, size, lines, index, textSize);
  WalkStep step;
  while (walker.Next(&step)) {
    const Element& e = step.element;
    switch (e.kind) {
      case ElementKind::HitStart:
        state->background = ToQColor(kHitColour);
        break;
      case ElementKind::HitEnd:
        state->background = state->paneBackground;
        break;
      case ElementKind::BadCode:
        Report(diagnostics, "Bad ^p value");
        break;
      case ElementKind::TagClose:
        // The tag table holds only the three kinds; kept as a guard should
        // it ever hold another.
        if (!KnownFont(step.font)) ReportFont(diagnostics, "Bad font value", step);
        break;
      case ElementKind::Tab:
        // The gap a tab leaves takes the background too, so a hit reads as
        // one band.
        if (step.width > 0) {
          painter.fillRect(QRect(step.x, top, step.width, lineHeight), state->background);
        }
        break;
      case ElementKind::Glyph:
      case ElementKind::Picture: {
        if (step.width <= 0) break;
        // Only glyphs are looked up by font, so a picture is drawn whatever the font is.
        if (e.kind == ElementKind::Glyph && !KnownFont(step.font)) {
          ReportFont(diagnostics, "Unknown font value", step);
          break;
        }
        const QImage& mask = e.kind == ElementKind::Picture
                                 ? glyphs.PictureMask(textSize, e.value)
                                 : glyphs.GlyphMask(step.font, textSize, e.value);
        // The tinted image is opaque, ink already mixed with paper, so a cell covers what was
        // there before and needs no clearing first.
        const QImage& tinted =
            glyphs.Tinted(mask, ToQColor(TextColour(step.colour)), state->background);
        // Only the top line-height rows of a glyph image are drawn.
        const QRectF source(0, 0, tinted.width(),
                            std::min<qreal>(tinted.height(), lineHeight * ratio));
        // The source is measured in image pixels and the target in logical ones, hence the
        // division. At ratio 2 with a line height of 16, an image 40 rows high is cut to 32 rows
        // and drawn 16 high; a shorter image keeps its own height.
        painter.drawImage(QRectF(step.x, top, step.width, source.height() / ratio), tinted, source);
        break;
      }
      default:
        break;
    }
  }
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

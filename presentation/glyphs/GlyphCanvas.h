// Small helpers shared by the glyph and picture rasterisers.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace lexvra {

// A transparent ARGB image of w x h logical pixels at the given ratio, at
// 72 dots per inch so that a font's point size is its size in logical pixels.
QImage MakeCanvas(int w, int h, qreal ratio);
// The pixel size of that image.
QSize CanvasPixels(int w, int h, qreal ratio);

// An antialiased font of the family at px logical pixels (on a MakeCanvas
// image), without fallback to other fonts.
QFont CanvasFont(const QString& family, qreal px, bool bold);

// Draws text with its advance centred on centreX and its baseline at
// baselineY, squeezed horizontally when wider than maxWidth.
void DrawFittedText(QPainter& painter, const QString& text, const QFont& font, qreal centreX,
                    qreal baselineY, qreal maxWidth);

}  // namespace lexvra

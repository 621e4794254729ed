// The frame the panes draw inside their edges while they have the keyboard
// focus from Tab, so that a keyboard user sees where the keys go.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRect>

namespace lexvra {

inline const QColor kFocusFrameColour(255, 200, 40);

inline void DrawFocusFrame(QPainter& painter, const QRect& area) {
  painter.save();
  painter.setPen(QPen(kFocusFrameColour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(area).adjusted(1, 1, -1, -1));
  painter.restore();
}

}  // namespace lexvra

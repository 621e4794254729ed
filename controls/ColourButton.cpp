/*
 * Paints a push button from six stored colours and a hover flag. The mouse, focus and change
 * handlers do no drawing: they pass through SetHover, which schedules a repaint only when the flag
 * really changes. paintEvent then picks background, border and text from that flag and the
 * button's own pressed, focused and enabled state, and records its choices for the Last...
 * getters.
 */
#include "controls/ColourButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace lexvra {

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
  // Even slots start as the palette's button colour, odd ones as its text colour. They are copied
  // once, while the edge colours are read from the palette at each paint.
  const QPalette pal = palette();
  for (int slot = 0; slot < kSlotCount; slot += 2) {
    m_colours[slot] = pal.color(QPalette::Button);
    m_colours[slot + 1] = pal.color(QPalette::ButtonText);
  }
  // In a dialog, an auto-default button becomes the default on gaining focus, and Enter would
  // click it.
  setAutoDefault(false);
  setMouseTracking(true);
}

int ColourButton::SetColour(int slot, const QColor& colour, bool repaintNow) {
  if (slot < 0 || slot >= kSlotCount) return 3;
  m_colours[slot] = colour;
  if (repaintNow) update();
  return 0;
}

QColor ColourButton::Colour(int slot) const {
  return slot >= 0 && slot < kSlotCount ? m_colours[slot] : QColor();
}

void ColourButton::SetHover(bool on) {
  if (m_hover == on) return;
  m_hover = on;
  update();
}

void ColourButton::enterEvent(QEnterEvent* event) {
  if (m_flat && isEnabled() && !(event->buttons() & Qt::LeftButton)) SetHover(true);
  QPushButton::enterEvent(event);
}

// Tracking delivers moves with no button held. During a press Qt keeps sending moves from outside
// the button, so dragging off clears the hover; dragging back with the left button down does not
// restore it.
void ColourButton::mouseMoveEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  if (inside && m_flat && isEnabled() && !(event->buttons() & Qt::LeftButton))
    SetHover(true);
  else if (!inside)
    SetHover(false);
  QPushButton::mouseMoveEvent(event);
}

void ColourButton::leaveEvent(QEvent* event) {
  SetHover(false);
  QPushButton::leaveEvent(event);
}

void ColourButton::focusOutEvent(QFocusEvent* event) {
  SetHover(false);
  QPushButton::focusOutEvent(event);
}

void ColourButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) SetHover(false);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) SetHover(false);
  QPushButton::changeEvent(event);
}

void ColourButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  const bool pressed = isDown();
  const bool focused = hasFocus();
  const bool enabled = isEnabled();
  const bool hovered = m_hover && enabled;
  // The black frame takes the outermost pixel and r shrinks to fit inside it: an 80 by 24 button
  // leaves 78 by 22 for the face.
  if (!m_flat && (focused || isDefault())) {
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }

  QColor background = m_colours[2];
  if (enabled && (hovered || pressed))
    background = m_colours[0];
  else if (enabled && focused)
    background = m_colours[4];
  p.fillRect(r, background);
  m_lastBackground = background;

  const QPalette pal = palette();
  const QColor light = pal.color(QPalette::Light);
  const QColor shadow = pal.color(QPalette::Mid);
  const QColor darkShadow = pal.color(QPalette::Shadow);
  // The second colour is drawn last and so owns the two corners the lines share, bottom left and
  // top right.
  auto drawEdge = [&](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
  };
  m_lastBorder = 0;
  if (pressed) {
    if (m_flat && m_borderOnHover) {
      drawEdge(r, shadow, light);
      m_lastBorder = 2;
    } else if (!m_flat) {
      p.setPen(shadow);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      m_lastBorder = 2;
    }
  } else if (!m_flat) {
    drawEdge(r, light, darkShadow);
    drawEdge(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Midlight), shadow);
    m_lastBorder = 1;
  } else if (hovered && m_borderOnHover) {
    drawEdge(r, light, shadow);
    m_lastBorder = 1;
  }

  QColor textColour = m_colours[3];
  if (!enabled)
    textColour = m_disabledText;
  else if (hovered || pressed)
    textColour = m_colours[1];
  m_lastText = textColour;
  const QString caption = text();
  if (!caption.isEmpty()) {
    p.setFont(font());
    p.setPen(textColour);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QRect block = p.boundingRect(r, flags, caption);
    block.moveCenter(r.center());
    if (pressed) block.translate(1, 1);
    m_lastTextRect = block;
    p.drawText(block, flags, caption);
  }

  if (focused && (!m_flat || m_focusWhenFlat)) {
    // Measured from rect(), not r, so the inset is 3 pixels from the button's edge, frame or not.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

}  // namespace lexvra

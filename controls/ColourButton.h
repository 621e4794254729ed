// ColourButton: a push button drawn with colours chosen per state, in a
// flat look that shows a raised border only while the mouse is over it.
// The games window's letter buttons. Clicks reach the owner as clicked().
//
// Colour slots: 0 background when pressed or hovered, 1 text when pressed
// or hovered, 2 background, 3 text, 4 background with the focus, 5 text
// with the focus (kept, not drawn). A disabled button shows slot 2 with
// black text.
#pragma once

#include <QColor>
#include <QPushButton>

namespace lexvra {

class ColourButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr int kSlotCount = 6;

  explicit ColourButton(QWidget* parent = nullptr);
  Q_DISABLE_COPY(ColourButton)

  // Stores colour in slot (0 to 5) and repaints when asked. Returns 0, or 3
  // for a slot out of range (nothing changes).
  int SetColour(int slot, const QColor& colour, bool repaint = true);
  QColor Colour(int slot) const;
  // A disabled button's caption (black unless told).
  void SetDisabledTextColour(const QColor& colour) { m_disabledText = colour; }

  void SetFlat(bool on) { m_flat = on; }
  void SetBorderOnHover(bool on) { m_borderOnHover = on; }
  void SetFocusRectangleWhenFlat(bool on) { m_focusWhenFlat = on; }

  bool IsHovered() const { return m_hover; }
  // What the last paint drew: background, text colour, and the border
  // (0 none, 1 raised, 2 sunken).
  QColor LastBackground() const { return m_lastBackground; }
  QColor LastTextColour() const { return m_lastText; }
  int LastBorder() const { return m_lastBorder; }
  // The rectangle the caption was centred in by the last paint.
  QRect LastTextRect() const { return m_lastTextRect; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SetHover(bool on);

  QColor m_colours[kSlotCount];
  QColor m_disabledText = Qt::black;
  bool m_flat = true;
  bool m_borderOnHover = true;
  bool m_focusWhenFlat = false;
  bool m_hover = false;
  QColor m_lastBackground;
  QColor m_lastText;
  int m_lastBorder = 0;
  QRect m_lastTextRect;
};

}  // namespace lexvra

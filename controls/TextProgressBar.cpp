/*
 * Draws a two-colour bar with one line of text centred across it. A setter stores its value and,
 * where the picture would change, calls repaint(), which runs paintEvent. Fraction() turns
 * position and range into 0 to 1, and both BarWidth() and ShownText() build on it, so bar and
 * percentage agree. m_paintedWidth remembers the last bar width, letting SetPosition skip paints
 * that would look the same.
 */
#include "controls/TextProgressBar.h"

#include <QPainter>

#include <cmath>

namespace lexvra {

TextProgressBar::TextProgressBar(QWidget* parent) : QWidget(parent) {
  const QPalette pal = palette();
  m_barColour = pal.color(QPalette::Highlight);
  m_backgroundColour = pal.color(QPalette::Base);
  m_textColour = pal.color(QPalette::Highlight);
  m_barTextColour = pal.color(QPalette::Base);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TextProgressBar::SetRange(int lower, int upper) {
  m_lower = lower;
  m_upper = upper;
}

double TextProgressBar::Fraction() const {
  if (m_lower >= m_upper) return 0.0;
  double f = double(m_position - m_lower) / double(m_upper - m_lower);
  // A position outside the range draws an empty or a full bar.
  return f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f);
}

int TextProgressBar::BarWidth() const {
  // Rounded down: position 37 in a range of 0 to 60 on a 200 pixel widget gives 123.
  return int(std::floor(Fraction() * width()));
}

int TextProgressBar::SetPosition(int position) {
  const int previous = m_position;
  m_position = position;
  const int barWidth = BarWidth();
  if (barWidth != m_paintedWidth) {
    m_paintedWidth = barWidth;
    repaint();
  }
  return previous;
}

int TextProgressBar::StepIt() {
  return SetPosition(m_position + m_step);
}

void TextProgressBar::ShowText(bool on) {
  if (on == m_showText) return;
  m_showText = on;
  repaint();
}

void TextProgressBar::SetText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  repaint();
}

QString TextProgressBar::ShownText() const {
  if (!m_text.isEmpty()) return m_text;
  return QStringLiteral("%1%").arg(int(std::floor(Fraction() * 100.0)));
}

void TextProgressBar::resizeEvent(QResizeEvent* event) {
  // No real width is -1, so the next SetPosition repaints even at an unchanged position.
  m_paintedWidth = -1;
  QWidget::resizeEvent(event);
}

void TextProgressBar::paintEvent(QPaintEvent*) {
  ++m_paintCount;
  QPainter p(this);
  const QRect all = rect();
  if (m_lower >= m_upper) {
    p.fillRect(all, m_backgroundColour);
    return;
  }
  const int split = all.left() + BarWidth();
  const QRect bar(all.left(), all.top(), split - all.left(), all.height());
  // QRect::right() is left + width - 1, hence the + 1 to reach the last column.
  const QRect rest(split, all.top(), all.right() + 1 - split, all.height());
  p.fillRect(bar, m_barColour);
  p.fillRect(rest, m_backgroundColour);
  if (!m_showText) return;
  const QString text = ShownText();
  p.setFont(font());
  // The text is drawn twice at the same place, each time clipped to one part, so a letter crossing
  // the split changes colour inside.
  p.setClipRect(bar);
  p.setPen(m_barTextColour);
  p.drawText(all, Qt::AlignCenter | Qt::TextSingleLine, text);
  p.setClipRect(rest);
  p.setPen(m_textColour);
  p.drawText(all, Qt::AlignCenter | Qt::TextSingleLine, text);
}

}  // namespace lexvra

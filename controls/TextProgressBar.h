// TextProgressBar: a progress bar painted in two colours of its own, with a
// text centred across it whose colour changes where the bar ends. The games
// window's clock: the bar fills with the elapsed seconds while the text
// shows the time left or "Time's up!".
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace lexvra {

class TextProgressBar : public QWidget {
  Q_OBJECT

 public:
  explicit TextProgressBar(QWidget* parent = nullptr);
  Q_DISABLE_COPY(TextProgressBar)

  // The colours take effect at the next paint.
  void SetBarColour(const QColor& colour) { m_barColour = colour; }
  void SetBackgroundColour(const QColor& colour) { m_backgroundColour = colour; }
  void SetTextColour(const QColor& colour) { m_textColour = colour; }        // over the background
  void SetBarTextColour(const QColor& colour) { m_barTextColour = colour; }  // over the bar

  void SetRange(int lower, int upper);
  // Stores the position and returns the previous one. Repaints only when
  // the bar's width in pixels changes.
  int SetPosition(int position);
  void SetStep(int step) { m_step = step; }
  // SetPosition(position + step).
  int StepIt();
  void ShowText(bool on);
  // Stores the text and repaints when it differs from the stored one. An
  // empty text shows the percentage.
  void SetText(const QString& text);

  int Position() const { return m_position; }
  int Lower() const { return m_lower; }
  int Upper() const { return m_upper; }
  const QString& Text() const { return m_text; }
  bool TextShown() const { return m_showText; }
  // The text as painted: the stored text, or "N%" when it is empty.
  QString ShownText() const;
  // floor((position - lower) / (upper - lower) * width); 0 for an empty range.
  int BarWidth() const;
  // How many times the bar has been painted (the repaint rules are part of
  // its contract).
  int PaintCount() const { return m_paintCount; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double Fraction() const;

  int m_position = 0;
  int m_step = 1;
  int m_lower = 0;
  int m_upper = 100;
  QString m_text;
  bool m_showText = true;
  QColor m_barColour;
  QColor m_backgroundColour;
  QColor m_textColour;
  QColor m_barTextColour;
  int m_paintedWidth = -1;
  int m_paintCount = 0;
};

}  // namespace lexvra

// TextProgressBar on a real widget: the split of the bar, its text, the
// two text colours, and when it repaints.
#include "controls/TextProgressBar.h"

#include <QtTest>

using namespace lexvra;

// Each test works on a fresh bar 120 pixels wide, so a fill can be worked out by hand as 120 times
// the position over the range.
class TextProgressBarTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_bar = std::make_unique<TextProgressBar>();
    m_bar->resize(120, 20);
    m_bar->SetBarColour(QColor(182, 198, 255));
    m_bar->SetBackgroundColour(QColor(222, 238, 255));
    m_bar->SetTextColour(Qt::black);
    m_bar->SetBarTextColour(Qt::red);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
  }
  void cleanup() { m_bar.reset(); }

  void halfwayFillsHalfAndReadsFiftyPercent() {
    m_bar->SetRange(0, 180);
    // The return value is the position held before the call, just as StepIt further down returns 3
    // while moving to 4.
    QCOMPARE(m_bar->SetPosition(90), 0);
    QCOMPARE(m_bar->BarWidth(), 60);
    QCOMPARE(m_bar->ShownText(), QString("50%"));
    const QImage image = m_bar->grab().toImage();
    // The two samples lie near the top corners, well inside the filled and the unfilled half.
    QCOMPARE(image.pixelColor(2, 2), QColor(182, 198, 255));
    QCOMPARE(image.pixelColor(117, 2), QColor(222, 238, 255));
    // The text changes colour where the bar ends.
    bool red = false, black = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The limits are loose because smoothed glyph edges blend into the background. A colour
        // counts only on its own side of x = 60.
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60) red = red || x < 60;
        if (c.red() < 40 && c.green() < 40 && c.blue() < 40) black = black || x >= 60;
      }
    QVERIFY(red);
    QVERIFY(black);
  }

  void storedTextReplacesThePercentage() {
    m_bar->SetRange(0, 60);
    m_bar->SetPosition(60);
    m_bar->SetText("Time's up!");
    QCOMPARE(m_bar->ShownText(), QString("Time's up!"));
    QCOMPARE(m_bar->BarWidth(), 120);
    // A null string takes the stored text away, and the percentage returns: 60 of 60 reads 100%.
    m_bar->SetText(QString());
    QCOMPARE(m_bar->ShownText(), QString("100%"));
  }

  void repaintsOnlyWhenSomethingShownChanges() {
    m_bar->SetRange(0, 180);
    m_bar->SetPosition(0);
    m_bar->SetText("3:00");
    // Counts are read straight after each call without running the event loop, so a repaint has to
    // happen inside the call.
    int paints = m_bar->PaintCount();
    m_bar->SetText("3:00");
    QCOMPARE(m_bar->PaintCount(), paints);
    // 1 of 180 seconds is less than a pixel of 120: no repaint.
    m_bar->SetPosition(1);
    QCOMPARE(m_bar->PaintCount(), paints);
    // 120 * 3 / 180 is 2 whole pixels, so the bar's edge moves and must be redrawn.
    m_bar->SetPosition(3);
    QVERIFY(m_bar->PaintCount() > paints);
    paints = m_bar->PaintCount();
    QCOMPARE(m_bar->StepIt(), 3);
    QCOMPARE(m_bar->Position(), 4);
    m_bar->SetText("2:56");
    QVERIFY(m_bar->PaintCount() > paints);
  }

  void emptyRangeDrawsNoBar() {
    // An empty or reversed range gives no usable divisor for the width, so the bar stays at 0
    // pixels whatever the position.
    m_bar->SetRange(5, 5);
    m_bar->SetPosition(5);
    QCOMPARE(m_bar->BarWidth(), 0);
    m_bar->SetRange(10, 0);
    m_bar->SetPosition(7);
    QCOMPARE(m_bar->BarWidth(), 0);
    QCOMPARE(m_bar->grab().toImage().pixelColor(2, 2), QColor(222, 238, 255));
  }

 private:
  std::unique_ptr<TextProgressBar> m_bar;
};

QTEST_MAIN(TextProgressBarTest)
#include "TextProgressBarTest.moc"

// ColourButton on a real widget: the background, text colour and border of
// each state, and the slot range.
#include "controls/ColourButton.h"

#include <QLineEdit>
#include <QtTest>

using namespace lexvra;

namespace {

// The colours all differ, so a state that takes its colour from the wrong slot fails the
// comparison.
const QColor kHoverBack(255, 238, 221), kHoverText(192, 0, 0);
const QColor kBack(192, 208, 255), kText(215, 0, 0), kFocusBack(10, 20, 30);

// Slots 0 and 1 are the hover background and text, 2 and 3 the normal pair, and 4 the focused
// background. SetColour returns 0 when it accepts a slot. A failed check leaves only this helper,
// though the running test is still marked as failed.
void GivePalette(ColourButton* b) {
  QCOMPARE(b->SetColour(0, kHoverBack, false), 0);
  QCOMPARE(b->SetColour(1, kHoverText, false), 0);
  QCOMPARE(b->SetColour(2, kBack, false), 0);
  QCOMPARE(b->SetColour(3, kText, false), 0);
  QCOMPARE(b->SetColour(4, kFocusBack, false), 0);
}

// Reads a pixel that was really painted, as a check on the colour the button reports.
QColor PixelAt(QWidget* w, QPoint p) {
  return w->grab().toImage().pixelColor(p);
}

}  // namespace

class ColourButtonTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test, so colours, focus and the disabled state set by one test do not reach
  // the next.
  void init() {
    m_window = std::make_unique<QWidget>();
    m_window->resize(200, 100);
    // The window owns both children, so the raw pointers are valid only until cleanup() destroys
    // it.
    m_button = new ColourButton(m_window.get());
    m_button->setText("a");
    m_button->setGeometry(10, 10, 26, 26);
    // Something else holds the focus, so that the button shows its normal look.
    m_other = new QLineEdit(m_window.get());
    m_other->setGeometry(100, 10, 50, 50);
    GivePalette(m_button);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_other->setFocus();
  }
  void cleanup() { m_window.reset(); }

  void normalStateDrawsSlotsTwoAndThree() {
    m_button->repaint();
    QCOMPARE(m_button->LastBackground(), kBack);
    QCOMPARE(m_button->LastTextColour(), kText);
    QCOMPARE(m_button->LastBorder(), 0);
    // This point lies inside the border and clear of the centred caption, so it shows the plain
    // background.
    QCOMPARE(PixelAt(m_button, QPoint(2, 2)), kBack);
  }

  void hoverDrawsSlotsZeroAndOneWithARaisedBorder() {
    QTest::mouseMove(m_button, QPoint(13, 13));
    QTRY_VERIFY(m_button->IsHovered());
    m_button->repaint();
    QCOMPARE(m_button->LastBackground(), kHoverBack);
    QCOMPARE(m_button->LastTextColour(), kHoverText);
    QCOMPARE(m_button->LastBorder(), 1);
    // The line edit lies clear of the button, so moving there ends the hover.
    QTest::mouseMove(m_other, QPoint(5, 5));
    QTRY_VERIFY(!m_button->IsHovered());
    m_button->repaint();
    QCOMPARE(m_button->LastBackground(), kBack);
  }

  void pressShowsASunkenBorderAndShiftsTheCaption() {
    // Painted once while up, to have the caption's normal place to compare with.
    m_button->repaint();
    const QRect normal = m_button->LastTextRect();
    m_button->setDown(true);
    m_button->repaint();
    QCOMPARE(m_button->LastBorder(), 2);
    // A pressed button takes the hover background even though the pointer never came over it.
    QCOMPARE(m_button->LastBackground(), kHoverBack);
    QCOMPARE(m_button->LastTextRect(), normal.translated(1, 1));
    m_button->setDown(false);
  }

  void focusedButtonUsesSlotFour() {
    m_button->setFocus();
    QTRY_VERIFY(m_button->hasFocus());
    m_button->repaint();
    QCOMPARE(m_button->LastBackground(), kFocusBack);
  }

  // Slot 3 still holds the red text colour, so black proves that the disabled state does not use
  // it.
  void disabledButtonShowsSlotTwoWithBlackText() {
    const QColor grey(192, 192, 192);
    m_button->SetColour(2, grey, false);
    m_button->setEnabled(false);
    m_button->repaint();
    QCOMPARE(m_button->LastBackground(), grey);
    QCOMPARE(m_button->LastTextColour(), QColor(Qt::black));
    // A disabled button takes no hover.
    QTest::mouseMove(m_button, QPoint(13, 13));
    // Delivers the move before the check, which could otherwise pass just because the event had
    // not arrived yet.
    QCoreApplication::processEvents();
    QVERIFY(!m_button->IsHovered());
  }

  // A refused slot returns 3 and must change nothing. Green is in none of the slots set by init(),
  // so finding it would mean that a refused call had stored it.
  void slotOutOfRangeIsRefused() {
    QCOMPARE(m_button->SetColour(6, Qt::green, true), 3);
    QCOMPARE(m_button->SetColour(-1, Qt::green, true), 3);
    for (int slot = 0; slot < ColourButton::kSlotCount; ++slot)
      QVERIFY(m_button->Colour(slot) != QColor(Qt::green));
  }

  void clickReachesTheOwner() {
    QSignalSpy clicked(m_button, &QPushButton::clicked);
    QTest::mouseClick(m_button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
  }

 private:
  std::unique_ptr<QWidget> m_window;
  ColourButton* m_button = nullptr;
  QLineEdit* m_other = nullptr;
};

QTEST_MAIN(ColourButtonTest)
#include "ColourButtonTest.moc"

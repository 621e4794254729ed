// BitmapButton on real widgets: the face and text colour of each state, the
// press-and-slide-off rule, the popup menu, the mask shape, and the art table
// that the faces come from.
#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace lexvra;

namespace {

// Text colour that the hovered and the pressed state share.
const QColor kActiveText(0, 0, 55);

// The search button's faces: normal 186, pressed 184, hover 185.
void GiveSearchFaces(BitmapButton* button) {
  // The fourth number is the disabled face and the sixth the mask; 0 stands for no picture.
  button->SetFaces(186, 184, 185, 186, 0, 0, 0, false, 0);
}

// LastFace and LastTextColour tell what the latest paint used, so the tests paint at once before
// asking for them.
void Repaint(QWidget* widget) {
  widget->repaint();
  QCoreApplication::processEvents();
}

// Counts pixels of an image that are mostly blue and dark, and those that
// are light.
void CountTones(const QImage& image, int* dark, int* light) {
  *dark = *light = 0;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const QColor c = QColor::fromRgba(argb.pixel(x, y));
      // Skips transparent corners and faint edge pixels, whose colour says little about the
      // picture. Tones between the two tests below count as neither dark nor light.
      if (c.alpha() < 200) continue;
      if (c.blue() > 60 && c.red() < 80 && c.green() < 110) ++*dark;
      if (c.red() > 200 && c.green() > 200 && c.blue() > 200) ++*light;
    }
  }
}

}  // namespace

// Keeps the command numbers in the order they arrive, so a test can check both which command came
// and how often.
class Receiver : public QObject {
  Q_OBJECT
 public:
  QList<int> commands;
 public slots:
  void OnCommand(int command) { commands.append(command); }
};

class BitmapButtonTest : public QObject {
  Q_OBJECT

 private slots:
  // QSignalSpy stores signal arguments as QVariants, so a QMenu* argument needs its type
  // registered before a spy is made.
  void initTestCase() { qRegisterMetaType<QMenu*>(); }

  void eachStateShowsItsFaceAndTextColour() {
    QWidget window;
    window.resize(200, 100);
    BitmapButton button(&window);
    button.setText(QStringLiteral("Go"));
    GiveSearchFaces(&button);
    button.move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Nobody has resized the button: SetFaces gave it the size of its picture.
    QCOMPARE(button.size(), QSize(32, 32));

    Repaint(&button);
    QCOMPARE(button.LastFace(), 186);
    QCOMPARE(button.LastTextColour(), QColor(Qt::black));

    QTest::mouseMove(&button, QPoint(16, 16));
    QTRY_VERIFY(button.IsHovered());
    Repaint(&button);
    QCOMPARE(button.LastFace(), 185);
    QCOMPARE(button.LastTextColour(), kActiveText);

    // The button covers 10 to 41 in both directions, so this point of the window is well outside
    // it.
    QTest::mouseMove(&window, QPoint(150, 80));
    QTRY_VERIFY(!button.IsHovered());
    Repaint(&button);
    QCOMPARE(button.LastFace(), 186);
    QCOMPARE(button.LastTextColour(), QColor(Qt::black));

    // The pointer is away from the button, so the pressed face and colour come from the down state
    // alone.
    button.setDown(true);
    Repaint(&button);
    QCOMPARE(button.LastFace(), 184);
    QCOMPARE(button.LastTextColour(), kActiveText);
    button.setDown(false);

    // No disabled face was given apart from the normal one, as every
    // button of the program does.
    button.SetFaces(186, 184, 185, 0, 0, 0, 0, false, 0);
    button.setEnabled(false);
    Repaint(&button);
    // With 0 as the disabled face the normal one is drawn, and only the text colour shows that the
    // button is off.
    QCOMPARE(button.LastFace(), 186);
    QCOMPARE(button.LastTextColour(),
             button.palette().color(QPalette::Disabled, QPalette::ButtonText));
  }

  // An unknown picture number must act like 0 and leave a plain button. The button is never shown,
  // as grab() paints it off screen.
  void aButtonWithoutFacesShowsItsTextOnTheButtonColour() {
    BitmapButton button;
    button.setText(QStringLiteral("Start"));
    button.SetFaces(0, 0, 999, 0, 0, 0, 0, false, 0);  // 999 names no picture
    button.resize(80, 30);
    const QImage image = button.grab().toImage();
    QCOMPARE(button.LastFace(), 0);
    QCOMPARE(QColor(image.pixel(2, 2)), button.palette().color(QPalette::Button));
    // Looks for one dark pixel in the middle of the button, where the caption is centred; the
    // exact glyphs depend on the font.
    bool textInk = false;
    for (int x = 20; x < 60 && !textInk; ++x) {
      for (int y = 8; y < 22 && !textInk; ++y) textInk = qGray(image.pixel(x, y)) < 100;
    }
    QVERIFY(textInk);
  }

  // The point (100, 60) is outside the 32 x 32 button but inside the window. The button keeps
  // receiving moves while the mouse is held, so it can come up and go down again, and only its
  // state at release decides about a click.
  void slidingOffBeforeReleaseGivesNoClick() {
    QWidget window;
    window.resize(200, 100);
    BitmapButton button(&window);
    GiveSearchFaces(&button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(16, 16));
    QVERIFY(button.isDown());
    QTest::mouseMove(&button, QPoint(100, 60));
    QTRY_VERIFY(!button.isDown());
    QTest::mouseMove(&button, QPoint(16, 16));
    QTRY_VERIFY(button.isDown());  // back on: pressed again
    QTest::mouseMove(&button, QPoint(100, 60));
    QTRY_VERIFY(!button.isDown());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 60));
    QCOMPARE(clicks.count(), 0);

    // An ordinary click must still count, which also proves that the spy was listening during the
    // slide.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(16, 16));
    QCOMPARE(clicks.count(), 1);
  }

  void theMenuOpensBelowTheButtonAndPostsTheChosenCommand() {
    QWidget window;
    window.resize(300, 200);
    BitmapButton button(&window);
    button.SetFaces(355, 353, 354, 355, 0, 0, 0, false, 0);
    button.move(40, 20);
    Receiver receiver;
    // An unknown menu number returns 1 and leaves the button without a menu; 0 means that the menu
    // was set.
    QCOMPARE(button.SetMenu(9999, &receiver, false), 1);
    QVERIFY(!button.Menu());
    QCOMPARE(button.SetMenu(kMenuAbout, &receiver, false), 0);
    QVERIFY(button.Menu());
    button.SetMenuNotify(&window, 1124, 7);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy commands(&button, &BitmapButton::menuCommand);
    QSignalSpy notices(&button, &BitmapButton::menuAboutToOpen);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QMenu* menu = button.Menu();
    const QStringList texts = {menu->actions()[0]->text(), menu->actions()[1]->text()};
    QCOMPARE(texts,
             QStringList({QStringLiteral("About the Lexivara... (Alt+A)"),
                          QStringLiteral("Encyclopedic and Language Information... (Alt+E)")}));

    // Choosing the second item.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(notices.count(), 1);
    // The notice carries the number given to SetMenuNotify as its second argument.
    QCOMPARE(notices[0][1].toInt(), 1124);
    QCOMPARE(menu->pos(), button.mapToGlobal(QPoint(0, button.height())));
    // The button stays down for as long as its menu is open.
    QVERIFY(button.isDown());
    // The first Down highlights the first item, the second Down moves to the next, and Return
    // chooses it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(commands.count(), 1);
    QCOMPARE(commands[0][0].toInt(), 32774);
    // The chosen command goes out twice, as the signal and to the receiver given to SetMenu, and
    // opening the menu does not count as a click.
    QCOMPARE(receiver.commands, QList<int>{32774});
    QVERIFY(!button.isDown());
    QCOMPARE(clicks.count(), 0);

    // Dismissing it sends nothing.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    // Gives a command that was posted late time to arrive, so a count still at 1 means that Escape
    // sent nothing.
    QTest::qWait(20);
    QCOMPARE(commands.count(), 1);
    QVERIFY(!button.isDown());
  }

  void aMaskShapesTheButtonAndSetsItsSize() {
    BitmapButton button;
    button.resize(100, 100);
    // A round face as mask: its transparent corners fall outside.
    button.SetFaces(186, 184, 185, 186, 0, 186, 0, false, 0);
    // The mask decides the size here and overrides the 100 x 100 set before.
    QCOMPARE(button.size(), QSize(32, 32));
    QVERIFY(button.mask().contains(QPoint(16, 16)));
    QVERIFY(!button.mask().contains(QPoint(0, 0)));
    QVERIFY(!button.mask().contains(QPoint(31, 31)));
    // Setting faces without a mask has to remove the old shape, or the button would stay clipped
    // to the circle.
    button.SetFaces(186, 184, 185, 186, 0, 0, 0, false, 0);
    QVERIFY(button.mask().isEmpty());
  }

  // Lists the picture numbers by the size they share. A new picture has to be added to a row here
  // to be checked.
  void everyPictureIsLightOnDarkBlueAtItsSize_data() {
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QSize>("size");
    QTest::newRow("round faces") << QList<int>{184, 185, 186, 187, 188, 189, 199, 200, 201, 211,
                                               212, 213, 214, 215, 216, 217, 218, 219, 220, 221,
                                               222, 223, 224, 225, 350, 351, 352, 353, 354, 355}
                                 << QSize(32, 32);
    QTest::newRow("operator faces")
        << QList<int>{202, 203, 204, 205, 206, 207, 208, 209, 210} << QSize(60, 30);
    QTest::newRow("logo") << QList<int>{kArtLogo} << QSize(129, 35);
  }

  void everyPictureIsLightOnDarkBlueAtItsSize() {
    QFETCH(QList<int>, numbers);
    QFETCH(QSize, size);
    for (int number : numbers) {
      QCOMPARE(ArtSize(number), size);
      // The ratio scales the pixels and not the nominal size, so a 32 x 32 face rendered at 2.0 is
      // 64 x 64 pixels.
      for (qreal ratio : {1.0, 2.0}) {
        const QImage image = RenderArt(number, ratio);
        QCOMPARE(image.size(), size * ratio);
        int dark = 0, light = 0;
        CountTones(image, &dark, &light);
        QVERIFY2(light > 0,
                 qPrintable(QStringLiteral("picture %1 has no light symbol").arg(number)));
        // The logo needs only some light pixels; the faces must also have more dark blue than
        // light ones.
        if (number != kArtLogo) {
          QVERIFY2(dark > light,
                   qPrintable(QStringLiteral("picture %1 is not on blue").arg(number)));
        }
      }
    }
    // 190 lies between the listed numbers but names no picture, so the path is empty and the image
    // null instead of a substitute.
    QVERIFY(ArtPath(190).isEmpty());
    QVERIFY(RenderArt(190, 1).isNull());
  }
};

QTEST_MAIN(BitmapButtonTest)
#include "BitmapButtonTest.moc"

// The main window's parts on their own: the search edit's keys and change
// notifications, the splitter's Narrow and Widen steps, and the window icon.
#include "app/PaneSplitter.h"
#include "app/SearchEdit.h"
#include "app/WindowIcon.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

using namespace lexvra;

class WindowPartsTest : public QObject {
  Q_OBJECT

 private slots:
  void navigationKeysGoToThePanes_data();
  void navigationKeysGoToThePanes();
  void escapeAndDeleteEmptyTheEdit();
  void shownTextNotifiesOnceEvenWhenUnchanged();
  void lowerCaseEditLowersTypedLetters();
  void narrowAndWidenStopAt120Pixels();
  void windowIconIsTheThemesPictures();
};

// Keys and modifiers travel as plain ints and are cast back in the test. Shift decides the
// expected flag: Down alone is meant for the list, Shift+Down for the entry pane.
void WindowPartsTest::navigationKeysGoToThePanes_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("toEntryPane");
  QTest::newRow("Down to the list") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
  QTest::newRow("Page Up to the list") << int(Qt::Key_PageUp) << int(Qt::NoModifier) << false;
  QTest::newRow("Shift+Down to the entry pane")
      << int(Qt::Key_Down) << int(Qt::ShiftModifier) << true;
  QTest::newRow("Shift+End to the entry pane")
      << int(Qt::Key_End) << int(Qt::ShiftModifier) << true;
}

void WindowPartsTest::navigationKeysGoToThePanes() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, toEntryPane);
  SearchEdit edit;
  edit.setText(QStringLiteral("word"));
  // The caret sits between the second and third of four letters, so a key that the line edit still
  // handled itself, such as Shift+End moving to 4, would show in the check below.
  edit.setCursorPosition(2);
  QSignalSpy keys(&edit, &SearchEdit::navigationKey);
  QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(keys.count(), 1);
  QCOMPARE(keys.at(0).at(0).toInt(), key);
  QCOMPARE(keys.at(0).at(1).toBool(), toEntryPane);
  // The caret does not move.
  QCOMPARE(edit.cursorPosition(), 2);
}

void WindowPartsTest::escapeAndDeleteEmptyTheEdit() {
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete}) {
    SearchEdit edit;
    edit.setText(QStringLiteral("colour"));
    // With the caret at 3 an ordinary Delete would take one letter and leave "colur"; the edit has
    // to be emptied whole, with a single notification.
    edit.setCursorPosition(3);
    QSignalSpy changed(&edit, &SearchEdit::changed);
    QTest::keyClick(&edit, key);
    QVERIFY(edit.text().isEmpty());
    QCOMPARE(changed.count(), 1);
  }
}

// Text the program shows notifies a change but is no typing: it starts no
// search.
void WindowPartsTest::shownTextNotifiesOnceEvenWhenUnchanged() {
  SearchEdit edit;
  QSignalSpy changed(&edit, &SearchEdit::changed);
  QSignalSpy typed(&edit, &SearchEdit::typed);
  edit.ShowText(QStringLiteral("go"));
  edit.ShowText(QStringLiteral("go"));
  QCOMPARE(changed.count(), 2);
  QCOMPARE(typed.count(), 0);
  QTest::keyClicks(&edit, QStringLiteral("ne"));
  QCOMPARE(changed.count(), 4);
  QCOMPARE(typed.count(), 2);
  QCOMPARE(edit.text(), QStringLiteral("gone"));
}

void WindowPartsTest::lowerCaseEditLowersTypedLetters() {
  SearchEdit edit;
  edit.SetLowerCase(true);
  // The accented capital checks that lowering reaches beyond ASCII.
  QTest::keyClicks(&edit, QStringLiteral("PeAR É"));
  QCOMPARE(edit.text(), QStringLiteral("pear é"));
}

void WindowPartsTest::narrowAndWidenStopAt120Pixels() {
  PaneSplitter splitter;
  splitter.addWidget(new QWidget);
  splitter.addWidget(new QWidget);
  splitter.resize(400, 200);
  splitter.show();
  // The handle takes part of the 400 pixels, so the total is read back from the panes. Sizes that
  // did not add up to it would be rescaled by QSplitter, and the widths below would be off.
  const int total = splitter.sizes()[0] + splitter.sizes()[1];
  splitter.setSizes({125, total - 125});
  // The limit is tested before the 10 pixel step, not after it: 125 may still shrink to 115, and
  // 115, being under 120, stays. The right pane goes from 121 to 111 in the same way.
  splitter.NarrowList();
  QCOMPARE(splitter.sizes()[0], 115);
  splitter.NarrowList();
  QCOMPARE(splitter.sizes()[0], 115);
  splitter.setSizes({total - 121, 121});
  splitter.WidenList();
  QCOMPARE(splitter.sizes()[1], 111);
  splitter.WidenList();
  QCOMPARE(splitter.sizes()[1], 111);
}

// The window manager gets from the icon what the X11 platform sends as
// _NET_WM_ICON: every size the icon holds, each as its pixmap at that size
// in 32-bit ARGB. They must be the very PNGs the icon theme installs, at
// every size up to 128 pixels.
void WindowPartsTest::windowIconIsTheThemesPictures() {
  const QIcon icon = WindowIcon();
  QVERIFY(!icon.isNull());
  const QList<int> sizes = WindowIconSizes();
  if (sizes.isEmpty()) QSKIP("built without rsvg-convert: the window icon is the SVG");
  QCOMPARE(sizes, (QList<int>{16, 22, 24, 32, 48, 64, 128}));
  QList<QSize> offered;
  for (int size : sizes) offered << QSize(size, size);
  QCOMPARE(icon.availableSizes(), offered);
  for (int size : sizes) {
    const QString png =
        QStringLiteral(LEXVRA_BINARY_DIR "/desktop/icons/%1x%1/org.lexivara.lexvra.png").arg(size);
    QVERIFY2(QFileInfo(png).isFile(), qPrintable(png));
    // Both through a pixmap, as the platform takes the icon's.
    const QImage expected =
        QPixmap::fromImage(QImage(png)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage sent =
        icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(sent.size(), QSize(size, size));
    QVERIFY2(sent == expected, qPrintable(QStringLiteral("the %1 px icon differs").arg(size)));
  }
}

QTEST_MAIN(WindowPartsTest)
#include "WindowPartsTest.moc"

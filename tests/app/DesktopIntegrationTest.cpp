// The main window with the desktop portal (the stand-in, stand_in_portal, on
// the test's private session bus): the global shortcut "Look up the selected
// word" looks up what the clipboard holds, at once or once the window has
// the focus, and the Options dialog says how it is reached or why it is not;
// the window's colours follow the desktop's colour scheme live, and the
// Options dialog's choice over it, down to every pane the program draws
// itself. The offscreen platform's clipboard stays in the process; the
// selection (PRIMARY) of another process is checked under X
// (quick_lookup_x11_test).
#include "tests/app/AppTestSupport.h"
#include "tests/app/portal/StandInPortalProcess.h"

#include "app/CHeadView.h"
#include "app/MainDialog.h"
#include "app/SearchEdit.h"
#include "app/SelectionShortcut.h"
#include "app/WindowPalette.h"
#include "controls/ColourButton.h"
#include "games/widgets/GamesDialog.h"
#include "presentation/glyphs/QtColour.h"
#include "presentation/widgets/CHeadView2.h"
#include "presentation/widgets/CopyPrintDialog.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

using namespace lexvra;
using namespace lexvra::testing;

namespace {

class StandIn : public StandInPortalProcess {
 public:
  explicit StandIn(const QStringList& arguments = {})
      : StandInPortalProcess(QStringLiteral(LEXVRA_STAND_IN_PORTAL), arguments) {}
  void Press() { Control(QStringLiteral("Activate"), {QStringLiteral("lookup-selection")}); }
  void SetScheme(uint value) { Control(QStringLiteral("SetColorScheme"), {value}); }
};

// What a paint of the widget shows at p (logical pixels).
QColor PixelAt(QWidget* widget, QPoint p) {
  const QImage shot = widget->grab().toImage();
  const qreal ratio = shot.devicePixelRatio();
  return shot.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
}

}  // namespace

class DesktopIntegrationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void shortcutLooksUpTheCopiedWord_data();
  void shortcutLooksUpTheCopiedWord();
  void withoutTheFocusTheShortcutWaitsForIt();
  void optionsSayHowTheShortcutIsReached_data();
  void optionsSayHowTheShortcutIsReached();
  void coloursFollowTheDesktopLive();
  void optionsChoiceOverridesTheDesktopAndIsKept();
  void everyPaneDrawsInTheDarkPalette();

 private:
  void Open(const QByteArray& settings = QByteArray());
  bool WaitForShortcut(GlobalShortcutsPortal::State state);
  void ActivateOther();
  // Opens Options with Alt+O, clicks the radio button named button, OK.
  void ChooseScheme(const char* button);
  // The Options dialog's shortcut line, read with the dialog open.
  QString ShortcutNoteInOptions();

  QTemporaryDir m_dir;
  QString m_dictionary;
  QString m_settings;
  std::unique_ptr<BoxRecorder> m_boxes;
  std::unique_ptr<MainDialog> m_window;
  std::unique_ptr<QWidget> m_other;
};

void DesktopIntegrationTest::initTestCase() {
  QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus");
  QVERIFY(m_dir.isValid());
  m_dictionary = m_dir.filePath(QStringLiteral("test.dic"));
  QVERIFY(WriteTestDictionary(m_dictionary));
}

void DesktopIntegrationTest::init() {
  m_settings = m_dir.filePath(QStringLiteral("lexvra.ini"));
  QFile::remove(m_settings);
  m_boxes = std::make_unique<BoxRecorder>();
  QGuiApplication::clipboard()->clear();
}

void DesktopIntegrationTest::cleanup() {
  m_other.reset();
  m_window.reset();
  QVERIFY2(m_boxes->texts.isEmpty(), qPrintable(m_boxes->texts.join(QLatin1Char('|'))));
  m_boxes.reset();
}

void DesktopIntegrationTest::Open(const QByteArray& settings) {
  QFile file(m_settings);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[Settings]\n" + settings);
  file.close();
  m_window = OpenTestWindow(m_dictionary, m_settings, 7, /*desktopPortal=*/true);
  QVERIFY(m_window->isActiveWindow());
  QVERIFY(m_window->SelectionLookup());
  ShowFirstEntry(*m_window);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
}

bool DesktopIntegrationTest::WaitForShortcut(GlobalShortcutsPortal::State state) {
  return QTest::qWaitFor(
      [&] { return m_window->SelectionLookup()->Portal().CurrentState() == state; }, 5000);
}

void DesktopIntegrationTest::ActivateOther() {
  m_other = ActivateOtherProgram();
  QVERIFY(m_other->isActiveWindow());
  QVERIFY(!m_window->isActiveWindow());
}

void DesktopIntegrationTest::ChooseScheme(const char* button) {
  bool done = false;
  QTimer::singleShot(0, [&done, button] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QString::fromLatin1(button)),
                      Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    done = true;
  });
  QApplication::setActiveWindow(m_window.get());
  QTest::keyClick(m_window->SearchText(), Qt::Key_O, Qt::AltModifier);
  QVERIFY(done);
}

QString DesktopIntegrationTest::ShortcutNoteInOptions() {
  QString note;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("shortcutNote"));
    shown = label && !label->isHidden();
    if (label) note = label->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                      Qt::LeftButton);
  });
  QApplication::setActiveWindow(m_window.get());
  QTest::keyClick(m_window->SearchText(), Qt::Key_O, Qt::AltModifier);
  return shown ? note : QString();
}

void DesktopIntegrationTest::shortcutLooksUpTheCopiedWord_data() {
  QTest::addColumn<QString>("copied");
  QTest::addColumn<int>("entry");
  QTest::addColumn<QString>("searchText");
  // The word rules and ladder of the clipboard watch.
  QTest::newRow("first word of a phrase") << "  (zebra), and more" << 10 << "zebra";
  QTest::newRow("word index") << "COLOURS" << 6 << "COLOURS";
  QTest::newRow("elision") << "l'abbey" << 2 << "abbey";
}

void DesktopIntegrationTest::shortcutLooksUpTheCopiedWord() {
  QFETCH(QString, copied);
  QFETCH(int, entry);
  QFETCH(QString, searchText);
  StandIn portal;
  QVERIFY(portal.Started());
  // The clipboard watch is off: the user asks, and only the press looks the
  // copy up.
  Open("Quick lookup=0\n");
  QVERIFY(WaitForShortcut(GlobalShortcutsPortal::State::Bound));
  ActivateOther();
  QGuiApplication::clipboard()->setText(copied);
  QTest::qWait(100);
  QVERIFY(m_window->EntryPane()->CurrentEntry() != entry);

  portal.Press();
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), entry);
  QCOMPARE(m_window->SearchText()->text(), searchText);
  QVERIFY(!m_window->SelectionLookup()->Pending());
}

void DesktopIntegrationTest::withoutTheFocusTheShortcutWaitsForIt() {
  Open("Quick lookup=0\n");
  // A request as under Wayland, where the clipboard is offered only to the
  // window with the focus, and where the window asks for the focus with
  // the token that came with the press, which the compositor may not give.
  QStringList tokens;
  SelectionShortcut waiting(
      m_window.get(), m_window->QuickLookupWatch(), [&](const QString& t) { tokens << t; },
      QDBusConnection(QStringLiteral("no bus")));
  waiting.TEST_SetReadsWithoutFocus(false);
  ActivateOther();
  QGuiApplication::clipboard()->setText(QStringLiteral("abbey"));
  waiting.Request(QStringLiteral("kwin-1:2:org.lexivara.lexvra"));
  QVERIFY(waiting.Pending());
  QTest::qWait(100);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
  // The focus comes (the user clicks the window): the clipboard is read
  // then, once.
  QApplication::setActiveWindow(m_window.get());
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 2);
  QVERIFY(!waiting.Pending());
  QGuiApplication::clipboard()->setText(QStringLiteral("pear"));
  ActivateOther();
  QApplication::setActiveWindow(m_window.get());
  QTest::qWait(100);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 2);
  // A token that is not one is not passed on.
  waiting.Request(QStringLiteral("two words"));
  QCOMPARE(tokens, (QStringList{QStringLiteral("kwin-1:2:org.lexivara.lexvra"), QString()}));
  // Already active: read at once.
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 9);
}

void DesktopIntegrationTest::optionsSayHowTheShortcutIsReached_data() {
  QTest::addColumn<QStringList>("portalArguments");  // {"none"}: no portal runs
  QTest::addColumn<int>("state");
  QTest::addColumn<QString>("noteHas");
  QTest::newRow("bound") << QStringList() << int(GlobalShortcutsPortal::State::Bound)
                         << "Ctrl+Alt+L";
  QTest::newRow("no backend") << QStringList{QStringLiteral("--no-shortcuts")}
                              << int(GlobalShortcutsPortal::State::Unavailable)
                              << "lexvra --lookup-selection";
  QTest::newRow("no portal") << QStringList{QStringLiteral("none")}
                             << int(GlobalShortcutsPortal::State::Unavailable)
                             << "lexvra --lookup-selection";
  QTest::newRow("declined") << QStringList{QStringLiteral("--refuse")}
                            << int(GlobalShortcutsPortal::State::Refused)
                            << "lexvra --lookup-selection";
}

void DesktopIntegrationTest::optionsSayHowTheShortcutIsReached() {
  QFETCH(QStringList, portalArguments);
  QFETCH(int, state);
  QFETCH(QString, noteHas);
  std::unique_ptr<StandIn> portal;
  if (portalArguments != QStringList{QStringLiteral("none")}) {
    portal = std::make_unique<StandIn>(portalArguments);
    QVERIFY(portal->Started());
  }
  Open();
  QVERIFY(WaitForShortcut(GlobalShortcutsPortal::State(state)));
  const QString note = ShortcutNoteInOptions();
  QVERIFY2(note.contains(noteHas), qPrintable(note));
  // Said in the dialog, never in a box of its own.
  QVERIFY(m_boxes->texts.isEmpty());
}

void DesktopIntegrationTest::coloursFollowTheDesktopLive() {
  StandIn portal({QStringLiteral("--color-scheme"), QStringLiteral("1")});
  QVERIFY(portal.Started());
  Open();
  const Palette& dark = PaletteOf(PaletteKind::Dark);
  const Palette& light = PaletteOf(PaletteKind::Light);
  QTRY_COMPARE(int(m_window->Colours()->Kind()), int(PaletteKind::Dark));
  QCOMPARE(m_window->EntryPane()->Background(), ToQColor(dark.paper));
  QCOMPARE(m_window->SearchText()->palette().color(QPalette::Base), ToQColor(dark.controlBase));

  portal.SetScheme(2);  // prefer light
  QTRY_COMPARE(int(m_window->Colours()->Kind()), int(PaletteKind::Light));
  QCOMPARE(m_window->EntryPane()->Background(), ToQColor(light.paper));
  QVERIFY(m_window->SearchText()->palette().color(QPalette::Base) != ToQColor(dark.controlBase));
  portal.SetScheme(1);
  QTRY_COMPARE(m_window->EntryPane()->Background(), ToQColor(dark.paper));
  portal.SetScheme(0);  // no preference: the light design
  QTRY_COMPARE(m_window->EntryPane()->Background(), ToQColor(light.paper));
}

void DesktopIntegrationTest::optionsChoiceOverridesTheDesktopAndIsKept() {
  StandIn portal({QStringLiteral("--color-scheme"), QStringLiteral("2")});
  QVERIFY(portal.Started());
  Open("Keep=me\n");
  QTest::qWait(100);
  QCOMPARE(int(m_window->Colours()->Kind()), int(PaletteKind::Light));
  ChooseScheme("darkButton");
  QCOMPARE(int(m_window->Colours()->Kind()), int(PaletteKind::Dark));
  // The desktop changing does not undo the choice.
  portal.SetScheme(1);
  portal.SetScheme(2);
  QTest::qWait(200);
  QCOMPARE(int(m_window->Colours()->Kind()), int(PaletteKind::Dark));
  m_window->close();
  m_window.reset();
  QFile file(m_settings);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromLatin1(file.readAll());
  QVERIFY2(written.contains(QStringLiteral("Colour scheme=2")), qPrintable(written));
  QVERIFY2(written.contains(QStringLiteral("Keep=me")), qPrintable(written));

  // The next start is dark from the first paint, and following the desktop
  // again takes its light.
  Open(written.toLatin1().mid(int(qstrlen("[Settings]\n"))));
  QCOMPARE(int(m_window->Colours()->Kind()), int(PaletteKind::Dark));
  ChooseScheme("followDesktopButton");
  QTRY_COMPARE(int(m_window->Colours()->Kind()), int(PaletteKind::Light));
}

void DesktopIntegrationTest::everyPaneDrawsInTheDarkPalette() {
  Open("Colour scheme=2\n");
  const Palette& dark = PaletteOf(PaletteKind::Dark);
  // The window's background, the list's paper below its rows, the entry
  // pane's paper right of the text, the count text.
  QCOMPARE(PixelAt(m_window.get(), QPoint(2, 2)), ToQColor(dark.window));
  CHeadView* list = m_window->List();
  QCOMPARE(PixelAt(list->viewport(),
                   QPoint(list->viewport()->width() - 3, list->viewport()->height() - 2)),
           ToQColor(dark.listPaper));
  CHeadView2* pane = m_window->EntryPane();
  QCOMPARE(PixelAt(pane->viewport(),
                   QPoint(pane->viewport()->width() - 3, pane->viewport()->height() - 2)),
           ToQColor(dark.paper));
  auto* count = m_window->findChild<QLabel*>(QStringLiteral("countText"));
  QCOMPARE(count->palette().color(QPalette::WindowText), ToQColor(dark.countText));

  // The games window and its letter tiles. No games data lies beside the
  // test dictionary: the window says so, and is drawn all the same.
  QTest::keyClick(m_window->SearchText(), Qt::Key_G, Qt::AltModifier);
  GamesDialog* games = m_window->Games();
  QVERIFY(games);
  QCOMPARE(m_boxes->texts, QStringList{QStringLiteral("Problem reading games data file.")});
  m_boxes->texts.clear();
  QCOMPARE(games->palette().color(QPalette::Window), ToQColor(dark.gamesWindow));
  auto* letter = games->findChild<ColourButton*>(QStringLiteral("letterButton0"));
  QVERIFY(letter);
  QCOMPARE(letter->Colour(3), ToQColor(dark.letterInk));
  // It follows a change while open.
  ChooseScheme("lightButton");
  QCOMPARE(games->palette().color(QPalette::Window),
           ToQColor(PaletteOf(PaletteKind::Light).gamesWindow));
  ChooseScheme("darkButton");
  games->close();

  // The Copy / Print dialog shows the entry on the dark paper, in the dark
  // inks.
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CopyPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    QTextBrowser* text = dialog->TextView();
    checked = text->palette().color(QPalette::Base) == ToQColor(dark.dialogTextPaper) &&
              text->palette().color(QPalette::Text) == ToQColor(dark.ink[0]) &&
              dialog->palette().color(QPalette::Window) == ToQColor(dark.dialogPaper);
    dialog->reject();
  });
  QApplication::setActiveWindow(m_window.get());
  QTest::keyClick(m_window->SearchText(), Qt::Key_C, Qt::AltModifier);
  QVERIFY(checked);
}

QTEST_MAIN(DesktopIntegrationTest)
#include "DesktopIntegrationTest.moc"

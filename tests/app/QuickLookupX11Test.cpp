// Quick lookup on a real X server (run through tests/e2e/with-xvfb.sh, on a
// private session bus): another process (xclip, or this program started as
// a helper that offers text with extra MIME types) owns the clipboard or the
// PRIMARY selection, as a program the user copies or double-clicks in does.
// A second top-level window is the active window when the copy is
// "elsewhere". The desktop's shortcut "Look up the selected word" comes
// from the stand-in portal.
#include "tests/app/AppTestSupport.h"
#include "tests/app/portal/StandInPortalProcess.h"

#include "app/MainDialog.h"
#include "app/SearchEdit.h"
#include "app/SelectionShortcut.h"
#include "presentation/widgets/CHeadView2.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cstring>
#include <memory>

using namespace lexvra;
using namespace lexvra::testing;

namespace {

// Long enough for a change to travel through the X server and the 10 ms
// wait, with room to spare.
constexpr int kSettleMs = 400;

}  // namespace

class QuickLookupX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();

  void textThereAtStartIsNotLookedUp();
  void copyElsewhereShowsItsEntry();
  void selectionElsewhereShowsItsEntry();
  void copyInTheSearchBoxShowsNothing();
  void secretCopyChangesNothing_data();
  void secretCopyChangesNothing();
  void shortcutLooksUpTheSelectionElseTheClipboard();

 private:
  void Open(const QByteArray& settings = QByteArray(), bool desktopPortal = false);
  void ActivateOther();
  // Makes another process own selection ("clipboard" or "primary") with
  // text; it serves it until another owner takes over or the test ends.
  void Offer(const char* selection, const QByteArray& text);
  void OfferWithHint(const QByteArray& text, const QByteArray& hint);

  QTemporaryDir m_dir;
  QString m_dictionary;
  std::unique_ptr<BoxRecorder> m_boxes;
  std::unique_ptr<MainDialog> m_window;
  std::unique_ptr<QWidget> m_other;
  QList<QProcess*> m_owners;
};

void QuickLookupX11Test::initTestCase() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
  if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
    QSKIP("xclip is not installed");
  }
  QVERIFY(m_dir.isValid());
  m_dictionary = m_dir.filePath(QStringLiteral("test.dic"));
  QVERIFY(WriteTestDictionary(m_dictionary));
}

void QuickLookupX11Test::cleanup() {
  m_other.reset();
  m_window.reset();
  if (m_boxes) QVERIFY2(m_boxes->texts.isEmpty(), qPrintable(m_boxes->texts.join('|')));
  m_boxes.reset();
  for (QProcess* owner : m_owners) {
    owner->kill();
    owner->waitForFinished(3000);
    delete owner;
  }
  m_owners.clear();
}

void QuickLookupX11Test::Open(const QByteArray& settings, bool desktopPortal) {
  m_boxes = std::make_unique<BoxRecorder>();
  MainDialog::Options options;
  options.desktopPortal = desktopPortal;
  options.dictionaryPath = m_dictionary;
  options.settingsPath = m_dir.filePath(QStringLiteral("lexvra.ini"));
  QFile file(options.settingsPath);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[Settings]\n" + settings);
  file.close();
  options.singleInstance = false;
  options.startSeed = 7;
  m_window = std::make_unique<MainDialog>(options);
  m_window->Initialise();
  m_window->show();
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  m_window->SearchText()->setFocus();
  ShowFirstEntry(*m_window);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
}

void QuickLookupX11Test::ActivateOther() {
  m_other = std::make_unique<QWidget>();
  m_other->setObjectName(QStringLiteral("otherProgram"));
  m_other->setGeometry(700, 500, 200, 150);
  m_other->show();
  m_other->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_other.get()));
  QTRY_VERIFY(!m_window->isActiveWindow());
}

void QuickLookupX11Test::Offer(const char* selection, const QByteArray& text) {
  auto* owner = new QProcess;
  m_owners << owner;
  // -quiet keeps xclip in the foreground, so that it can be ended.
  owner->start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                         QString::fromLatin1(selection), QStringLiteral("-i")});
  QVERIFY(owner->waitForStarted());
  owner->write(text);
  owner->closeWriteChannel();
}

void QuickLookupX11Test::OfferWithHint(const QByteArray& text, const QByteArray& hint) {
  auto* owner = new QProcess;
  m_owners << owner;
  owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  owner->start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--offer"), QString::fromUtf8(text), QString::fromUtf8(hint)});
  QVERIFY(owner->waitForStarted());
  // The helper says when it owns the clipboard.
  QVERIFY(owner->waitForReadyRead(10000));
}

void QuickLookupX11Test::textThereAtStartIsNotLookedUp() {
  Offer("clipboard", "pear");
  Offer("primary", "zebra");
  QTest::qWait(kSettleMs);
  Open();
  ActivateOther();
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
  QCOMPARE(m_window->SearchText()->text(), QString());
  // The watch is on: the next copy is looked up.
  Offer("clipboard", "abbey");
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 2);
}

void QuickLookupX11Test::copyElsewhereShowsItsEntry() {
  Open();
  ActivateOther();
  Offer("clipboard", "  (colour)");
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 6);
  QCOMPARE(m_window->SearchText()->text(), QStringLiteral("colour"));
  // UTF-8 from the other program, the dictionary's code page here.
  Offer("clipboard",
        "Z\xC3\xA9"
        "bra!");
  QTRY_COMPARE(m_window->SearchText()->text(), QStringLiteral("Z\u00E9bra"));
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 10);
}

void QuickLookupX11Test::selectionElsewhereShowsItsEntry() {
  Open();
  ActivateOther();
  Offer("primary", "orchard");
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 8);
  QCOMPARE(m_window->SearchText()->text(), QStringLiteral("orchard"));
}

void QuickLookupX11Test::copyInTheSearchBoxShowsNothing() {
  Open();
  SearchEdit* edit = m_window->SearchText();
  QVERIFY(m_window->isActiveWindow() && edit->hasFocus());
  // Typing moves the list; the copy of the typed word must not look
  // anything up again, nor clear or change what was typed.
  QTest::keyClicks(edit, QStringLiteral("zebr"));
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 10);
  edit->selectAll();
  QTest::keySequence(edit, QKeySequence::Copy);
  QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("zebr"));
  // Another program copying while this window is active with the focus
  // in the search box counts as the search box's copy too.
  Offer("clipboard", "pear");
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 10);
  QCOMPARE(edit->text(), QStringLiteral("zebr"));
}

void QuickLookupX11Test::secretCopyChangesNothing_data() {
  QTest::addColumn<QByteArray>("hint");
  QTest::addColumn<int>("entry");
  QTest::newRow("secret") << QByteArray("secret") << -1;
  QTest::newRow("no secret") << QByteArray("public") << 9;
}

void QuickLookupX11Test::secretCopyChangesNothing() {
  QFETCH(QByteArray, hint);
  QFETCH(int, entry);
  Open();
  ActivateOther();
  OfferWithHint("pear", hint);
  if (entry < 0) {
    QTest::qWait(kSettleMs);
    QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
    QCOMPARE(m_window->SearchText()->text(), QString());
  } else {
    QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), entry);
  }
}

void QuickLookupX11Test::shortcutLooksUpTheSelectionElseTheClipboard() {
  StandInPortalProcess portal(QStringLiteral(LEXVRA_STAND_IN_PORTAL), {});
  QVERIFY(portal.Started());
  // The clipboard watch is off: only the shortcut looks anything up.
  Open("Quick lookup=0\n", true);
  QTRY_COMPARE(m_window->SelectionLookup()->Portal().CurrentState(),
               GlobalShortcutsPortal::State::Bound);
  ActivateOther();
  Offer("clipboard", "pear");
  Offer("primary", "orchard");
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);

  auto press = [&] {
    portal.Control(QStringLiteral("Activate"), {QStringLiteral("lookup-selection")});
  };
  // The selection, which a double click in the other program made.
  press();
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 8);
  QCOMPARE(m_window->SearchText()->text(), QStringLiteral("orchard"));
  // The window came to the front.
  QTRY_VERIFY(m_window->isActiveWindow());
  // A selection without a word: the clipboard's.
  ActivateOther();
  Offer("primary", " (!) ");
  QTest::qWait(kSettleMs);
  press();
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 9);
}

// Started with --offer TEXT HINT: owns the clipboard with TEXT as plain text
// and HINT as the password manager's hint, and serves it until killed.
static int Offer(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  auto* mime = new QMimeData;
  mime->setText(QString::fromUtf8(argv[2]));
  mime->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArray(argv[3]));
  QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
  std::fputs("offered\n", stdout);
  std::fflush(stdout);
  return app.exec();
}

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--offer") == 0) return Offer(argc, argv);
  QApplication app(argc, argv);
  QuickLookupX11Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "QuickLookupX11Test.moc"

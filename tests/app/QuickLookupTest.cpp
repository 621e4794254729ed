// Quick lookup in one process: the clipboard of the offscreen platform stays
// inside the process, which is enough to drive the whole path from a change
// of the clipboard to the entry shown. A second top-level window stands in
// for the other program the user copies in; the selection (PRIMARY) and
// copies by other processes are checked under X (quick_lookup_x11_test).
#include "tests/app/AppTestSupport.h"

#include "app/AppState.h"
#include "app/CHeadView.h"
#include "app/MainDialog.h"
#include "app/QuickLookup.h"
#include "app/SearchEdit.h"
#include "app/core/LookupRequest.h"
#include "presentation/widgets/CHeadView2.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace lexvra;
using namespace lexvra::testing;

namespace {

// Longer than the 10 ms wait before a change is read, with room to spare.
constexpr int kSettleMs = 150;

void Copy(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

void CopySecret(const QString& text, const QByteArray& hint) {
  auto* mime = new QMimeData;
  mime->setText(text);
  mime->setData(QStringLiteral("x-kde-passwordManagerHint"), hint);
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace

class QuickLookupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void copiedWordShowsItsEntry_data();
  void copiedWordShowsItsEntry();
  void copyInTheActiveSearchBarIsNotLookedUp();
  void announcedCopyIsSkippedOnce();
  void secretTextIsNeverRead_data();
  void secretTextIsNeverRead();
  void quickChangesMakeOneLookupOfTheLast();
  void turningQuickLookupOffAndOn();
  void minimisedWindowIsRestored();
  void theProgramWatchesOnceItsWindowIsPainted();
  void aLookupAskedBeforeTheFirstPaintStartsTheWatch();

 private:
  void Open(int32_t quickLookup = 1);
  // As the program opens its window: shown from Initialise once placed, the
  // watch started after the first paint.
  void OpenAsTheProgram();
  // Turns Quick lookup on or off as the user does: its box in the Options
  // dialog (Alt+O), then OK.
  void ToggleQuickLookup();
  // Makes the stand-in for another program the active window: the main
  // window's search box keeps its focus inside the inactive window.
  void ActivateOther();

  QTemporaryDir m_dir;
  QString m_dictionary;
  QString m_settings;
  std::unique_ptr<BoxRecorder> m_boxes;
  std::unique_ptr<MainDialog> m_window;
  std::unique_ptr<QWidget> m_other;
};

void QuickLookupTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_dictionary = m_dir.filePath(QStringLiteral("test.dic"));
  QVERIFY(WriteTestDictionary(m_dictionary));
}

void QuickLookupTest::init() {
  m_settings = m_dir.filePath(QStringLiteral("lexvra.ini"));
  QFile::remove(m_settings);
  m_boxes = std::make_unique<BoxRecorder>();
  // Whatever the clipboard holds at start-up is never looked up.
  Copy(QStringLiteral("zebra"));
}

void QuickLookupTest::cleanup() {
  m_other.reset();
  m_window.reset();
  QVERIFY2(m_boxes->texts.isEmpty(), qPrintable(m_boxes->texts.join(QLatin1Char('|'))));
  m_boxes.reset();
}

void QuickLookupTest::Open(int32_t quickLookup) {
  QFile settings(m_settings);
  QVERIFY(settings.open(QIODevice::WriteOnly));
  settings.write(QByteArray("[Settings]\nQuick lookup=") + QByteArray::number(quickLookup) + "\n");
  settings.close();
  m_window = OpenTestWindow(m_dictionary, m_settings, 7);
  QVERIFY(m_window->isActiveWindow());
  ShowFirstEntry(*m_window);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
}

void QuickLookupTest::OpenAsTheProgram() {
  MainDialog::Options options;
  options.desktopPortal = false;
  options.dictionaryPath = m_dictionary;
  options.settingsPath = m_settings;
  options.singleInstance = false;
  options.startSeed = 7;
  options.showOncePlaced = true;
  options.watchAfterFirstPaint = true;
  m_window = std::make_unique<MainDialog>(options);
  m_window->Initialise();
}

void QuickLookupTest::theProgramWatchesOnceItsWindowIsPainted() {
  OpenAsTheProgram();
  QVERIFY(m_window->isVisible());
  QVERIFY(!m_window->QuickLookupWatch());
  QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
  // Soon after the paint, well before the second's fallback.
  QTRY_VERIFY_WITH_TIMEOUT(m_window->QuickLookupWatch(), 500);
  QApplication::setActiveWindow(m_window.get());
  QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  ShowFirstEntry(*m_window);
  ActivateOther();
  Copy(QStringLiteral("  (colour)"));
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 6);
}

void QuickLookupTest::aLookupAskedBeforeTheFirstPaintStartsTheWatch() {
  OpenAsTheProgram();
  QVERIFY(!m_window->QuickLookupWatch());
  // A start with --lookup asks right after Initialise.
  QVERIFY(m_window->LookUpRequest({LookupRequest::Kind::Word, "zebra", ""}));
  QVERIFY(m_window->QuickLookupWatch());
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 10);
}

void QuickLookupTest::ToggleQuickLookup() {
  bool done = false;
  QTimer::singleShot(0, [&done] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    dialog->findChild<QCheckBox*>(QStringLiteral("quickLookupBox"))->click();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    done = true;
  });
  QApplication::setActiveWindow(m_window.get());
  QTest::keyClick(m_window->SearchText(), Qt::Key_O, Qt::AltModifier);
  QVERIFY(done);
}

void QuickLookupTest::ActivateOther() {
  m_other = ActivateOtherProgram();
  QVERIFY(m_other->isActiveWindow());
  QVERIFY(!m_window->isActiveWindow());
  QCOMPARE(m_window->focusWidget(), static_cast<QWidget*>(m_window->SearchText()));
}

void QuickLookupTest::copiedWordShowsItsEntry_data() {
  QTest::addColumn<QString>("copied");
  QTest::addColumn<int>("entry");
  QTest::addColumn<QString>("searchText");
  QTest::newRow("brackets and spaces") << "  (colour)" << 6 << "colour";
  QTest::newRow("first word of a sentence") << "Apple trees, in rows" << 3 << "Apple trees";
  QTest::newRow("as written") << "pear" << 9 << "pear";
  QTest::newRow("lower-cased") << "ZEBRA" << 10 << "ZEBRA";
  QTest::newRow("word index") << "colours" << 6 << "colours";
  // Capitals the ladder does not find: it runs again on the lower-cased word.
  QTest::newRow("capitals, word index") << "COLOURS" << 6 << "COLOURS";
  QTest::newRow("capitalised, word index") << "Colours" << 6 << "Colours";
  QTest::newRow("elision") << "l'abbey" << 2 << "abbey";
  // In no index: the word goes into the search box, whose prefix ladder
  // moves the list to the nearest headword.
  QTest::newRow("nearest headword") << "colq" << 5 << "colq";
}

void QuickLookupTest::copiedWordShowsItsEntry() {
  QFETCH(QString, copied);
  QFETCH(int, entry);
  QFETCH(QString, searchText);
  Open();
  ActivateOther();
  Copy(copied);
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), entry);
  QCOMPARE(m_window->SearchText()->text(), searchText);
  QCOMPARE(m_window->List()->TopRow(), entry);
  // The other program keeps the focus.
  QVERIFY(m_other->isActiveWindow());
}

void QuickLookupTest::copyInTheActiveSearchBarIsNotLookedUp() {
  Open();
  Copy(QStringLiteral("pear"));
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
  // With the focus elsewhere in the active window, a copy is looked up.
  m_window->EntryPane()->setFocus();
  Copy(QStringLiteral("abbey"));
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 2);
}

void QuickLookupTest::announcedCopyIsSkippedOnce() {
  Open();
  ActivateOther();
  m_window->TEST_State().ignoreClipboardCount = 1;
  Copy(QStringLiteral("pear"));
  QTRY_COMPARE(m_window->TEST_State().ignoreClipboardCount, 0);
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
  Copy(QStringLiteral("pear"));
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 9);
}

void QuickLookupTest::secretTextIsNeverRead_data() {
  QTest::addColumn<QByteArray>("hint");
  QTest::addColumn<int>("entry");
  QTest::newRow("secret") << QByteArray("secret") << 0;
  QTest::newRow("another hint") << QByteArray("public") << 9;
}

void QuickLookupTest::secretTextIsNeverRead() {
  QFETCH(QByteArray, hint);
  QFETCH(int, entry);
  Open();
  ActivateOther();
  CopySecret(QStringLiteral("pear"), hint);
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), entry);
  QCOMPARE(m_window->SearchText()->text(), entry == 0 ? QString() : QStringLiteral("pear"));
}

void QuickLookupTest::quickChangesMakeOneLookupOfTheLast() {
  Open();
  ActivateOther();
  QSignalSpy changes(m_window->SearchText(), &SearchEdit::changed);
  Copy(QStringLiteral("apple"));
  Copy(QStringLiteral("pear"));
  Copy(QStringLiteral("abbey"));
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 2);
  QTest::qWait(kSettleMs);
  QCOMPARE(changes.count(), 1);
  QCOMPARE(m_window->SearchText()->text(), QStringLiteral("abbey"));
}

void QuickLookupTest::turningQuickLookupOffAndOn() {
  Open(0);
  QVERIFY(!m_window->QuickLookupWatch()->Watching());
  QVERIFY(!m_window->QuickLookupWatch()->HookWatching());
  ActivateOther();
  Copy(QStringLiteral("pear"));
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);

  // Turned on: what the clipboard holds now is not looked up, the next
  // copy is.
  ToggleQuickLookup();
  QCOMPARE(m_window->CurrentSettings().quickLookup, 1);
  QVERIFY(m_window->QuickLookupWatch()->Watching());
  QVERIFY(m_window->QuickLookupWatch()->HookWatching());
  ActivateOther();
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 0);
  Copy(QStringLiteral("zebra"));
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 10);

  ToggleQuickLookup();
  QCOMPARE(m_window->CurrentSettings().quickLookup, 0);
  ActivateOther();
  Copy(QStringLiteral("apple"));
  QTest::qWait(kSettleMs);
  QCOMPARE(m_window->EntryPane()->CurrentEntry(), 10);
}

void QuickLookupTest::minimisedWindowIsRestored() {
  Open();
  ActivateOther();
  m_window->showMinimized();
  QTRY_VERIFY(m_window->isMinimized());
  Copy(QStringLiteral("pear"));
  QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 9);
  QVERIFY(!m_window->isMinimized());
}

QTEST_MAIN(QuickLookupTest)
#include "QuickLookupTest.moc"

// The main window driven as a user drives it, on a small dictionary the test
// compiles: typing in the search bar, wildcards, full-text search, Back,
// clicks in the entry, text size, the splitter keys, the Options dialog, the
// settings file and a failed start. The tests press the keys and click the
// buttons they mean.
#include "tests/app/AppTestSupport.h"

#include "app/CHeadView.h"
#include "app/MainDialog.h"
#include "app/PaneSplitter.h"
#include "app/SearchEdit.h"
#include "app/SettingsStore.h"
#include "controls/BitmapButton.h"
#include "presentation/RichText.h"
#include "presentation/widgets/CHeadView2.h"
#include "presentation/widgets/CopyPrintDialog.h"
#include "tests/presentation/widgets/PaneGeometry.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace lexvra;
using namespace lexvra::testing;

class MainDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void typingFollowsThePrefixLadder_data();
  void typingFollowsThePrefixLadder();
  void wildcardsListMatchesWithTheirCount();
  void escapeAndDeleteEmptyTheSearchText_data();
  void escapeAndDeleteEmptyTheSearchText();
  void fullTextSearchCombinesTwoTerms_data();
  void fullTextSearchCombinesTwoTerms();
  void fullTextSearchWithoutMatchesKeepsThePreviousResult();
  void modeChangesKeepTermAAndTheLastResult();
  void backAndForwardWalkTheEntriesSettledOn();
  void aClickOnAWordInTheEntryShowsItsEntry();
  void aCrossReferenceLeavesFullTextMode();
  void textSizeToggles();
  void altLessAndGreaterMoveTheSplitBar();
  void settingsSurviveARestart();
  void listWidthAndTextSizeSurviveARestart();
  void lastPositionPlacesTheWindow_data();
  void lastPositionPlacesTheWindow();
  void failedStartShowsOneMessageAndWritesTheSettings();
  void failedStartSaysWhichFileAndWhy();
  void changedSettingsAreWrittenWithoutClosing();
  void unusableSettingsFileIsSaidOnceAndLeftAlone_data();
  void unusableSettingsFileIsSaidOnceAndLeftAlone();
  void damagedEntrySaysSoWithoutTakingTheFocus();
  void escapeNeverClosesTheWindow();
  void documentsOpenWithTheDesktop_data();
  void documentsOpenWithTheDesktop();
  void helpIsNeverOpenedFromTheCurrentFolder();
  void altCOpensTheCopyPrintDialog();
  void tabReachesEveryControlInOrder();
  void keysFindInTheEntryFollowItsLinksAndQuit();
  void aSelectionInTheEntryCopiesWithCtrlC();

 private:
  std::unique_ptr<MainDialog> Open(uint32_t seed = 7);
  QString CountText(MainDialog& window) const {
    return window.findChild<QLabel*>(QStringLiteral("countText"))->text();
  }
  void Type(MainDialog& window, const QString& text) {
    QTest::keyClicks(window.SearchText(), text);
  }
  // Selects the whole search text and types over it.
  void TypeOver(MainDialog& window, const QString& text) {
    QTest::keyClick(window.SearchText(), Qt::Key_A, Qt::ControlModifier);
    Type(window, text);
  }
  void Click(MainDialog& window, const char* button) {
    auto* found = window.findChild<BitmapButton*>(QString::fromLatin1(button));
    QVERIFY2(found && found->isVisible(), button);
    QTest::mouseClick(found, Qt::LeftButton);
  }
  // Clicks the first `needle` drawn in the entry pane, `skip` bytes in.
  void ClickInEntry(MainDialog& window, const std::string& needle, std::size_t skip = 2) {
    CHeadView2* pane = window.EntryPane();
    const int line = LineOf(*pane, needle);
    QVERIFY2(line >= 0, needle.c_str());
    const int x = XOf(*pane, line, needle, skip);
    QVERIFY2(x >= 0, needle.c_str());
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {},
                      QPoint(x, (line - pane->TopLine()) * pane->LineHeight() + 5));
  }
  // Opens the Options dialog with Alt+O, ticks or unticks box, and closes
  // the dialog with OK.
  void ToggleInOptions(MainDialog& window, const char* box) {
    bool done = false;
    QTimer::singleShot(0, [&done, box] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      dialog->findChild<QCheckBox*>(QString::fromLatin1(box))->click();
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")),
                        Qt::LeftButton);
      done = true;
    });
    QTest::keyClick(window.SearchText(), Qt::Key_O, Qt::AltModifier);
    QVERIFY(done);
  }

  QTemporaryDir m_dir;
  QString m_dictionary;
  QString m_settings;
  // Has to exist before a window opens: a message box is then answered with OK at once, where a
  // real one would block the test.
  std::unique_ptr<BoxRecorder> m_boxes;
};

void MainDialogTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_dictionary = m_dir.filePath(QStringLiteral("test.dic"));
  QVERIFY(WriteTestDictionary(m_dictionary));
}

void MainDialogTest::init() {
  m_settings = m_dir.filePath(QStringLiteral("lexvra.ini"));
  QFile::remove(m_settings);
  m_boxes = std::make_unique<BoxRecorder>();
}

void MainDialogTest::cleanup() {
  // Puts back the message box hook that was set before the test.
  m_boxes.reset();
}

std::unique_ptr<MainDialog> MainDialogTest::Open(uint32_t seed) {
  return OpenTestWindow(m_dictionary, m_settings, seed);
}

// The entry is the one expected in the top row; -1 stands for a list that does not move.
void MainDialogTest::typingFollowsThePrefixLadder_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("entry");
  QTest::newRow("whole headword") << "abbey" << 2;
  // Entries 5, 6 and 7 start with "colo", and the first of them is taken.
  QTest::newRow("prefix") << "colo" << 5;
  // No headword starts with "abz", so its longest usable start "ab" decides. That is the headword
  // ab itself, entry 1, not abbey.
  QTest::newRow("longer than any key keeps the longest start") << "abz" << 1;
  QTest::newRow("case and accents folded") << "COLOUR" << 6;
  QTest::newRow("no key at all leaves the list") << "q" << -1;
}

void MainDialogTest::typingFollowsThePrefixLadder() {
  QFETCH(QString, typed);
  QFETCH(int, entry);
  auto window = Open();
  CHeadView* list = window->List();
  // Taken before typing because the start entry depends on the seed; the row without a match
  // compares against it.
  const int32_t before = list->TopRow();
  Type(*window, typed);
  QCOMPARE(list->TopRow(), entry < 0 ? before : entry);
  // The entry found is placed in the top row with the cursor on it, so the top row alone tells
  // which entry was found.
  QCOMPARE(list->CursorRow(), 0);
  QVERIFY(list->AllEntries());
  if (entry >= 0) QCOMPARE(window->EntryPane()->CurrentEntry(), entry);
  QCOMPARE(CountText(*window), QStringLiteral("%1 entries").arg(kTestEntryCount));
}

void MainDialogTest::wildcardsListMatchesWithTheirCount() {
  auto window = Open();
  CHeadView* list = window->List();
  Type(*window, QStringLiteral("colo*"));
  QVERIFY(!list->AllEntries());
  QCOMPARE(list->ItemCount(), 3);
  QCOMPARE(CountText(*window), QStringLiteral("3 search hits"));
  QCOMPARE(window->EntryPane()->CurrentEntry(), 5);

  // Back to a plain prefix: the whole list at the first key, counted as entries.
  QTest::keyClick(window->SearchText(), Qt::Key_Backspace);
  QVERIFY(list->AllEntries());
  QCOMPARE(list->TopRow(), 5);
  QCOMPARE(CountText(*window), QStringLiteral("%1 entries").arg(kTestEntryCount));

  // A pattern that matches nothing says so and leaves the list.
  TypeOver(*window, QStringLiteral("x?z"));
  QVERIFY(list->AllEntries());
  QCOMPARE(list->ItemCount(), kTestEntryCount);
  QCOMPARE(list->TopRow(), 5);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 5);
  QCOMPARE(CountText(*window), QStringLiteral("No matches"));

  // One match is one hit.
  TypeOver(*window, QStringLiteral("colo?r"));
  QCOMPARE(CountText(*window), QStringLiteral("1 search hit"));
}

void MainDialogTest::escapeAndDeleteEmptyTheSearchText_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Escape") << int(Qt::Key_Escape);
  QTest::newRow("Delete with the caret inside the text") << int(Qt::Key_Delete);
}

void MainDialogTest::escapeAndDeleteEmptyTheSearchText() {
  QFETCH(int, key);
  auto window = Open();
  Type(*window, QStringLiteral("zeb"));
  QCOMPARE(window->List()->TopRow(), 10);
  // With the caret after the "z", an ordinary Delete would remove just the "e"; here both keys
  // must empty the whole text.
  window->SearchText()->setCursorPosition(1);
  QTest::keyClick(window->SearchText(), Qt::Key(key));
  QVERIFY(window->SearchText()->text().isEmpty());
  // An emptied search goes to the first entry, not back to the one shown at the start.
  QCOMPARE(window->List()->TopRow(), 0);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 0);
  QCOMPARE(CountText(*window), QStringLiteral("%1 entries").arg(kTestEntryCount));
}

// operatorSteps is also the operator's expected number: 0 for AND, 1 for OR, 2 for NOT. The
// entries follow from the words in kTestDictionarySource.
void MainDialogTest::fullTextSearchCombinesTwoTerms_data() {
  QTest::addColumn<QString>("termA");
  QTest::addColumn<QString>("termB");
  QTest::addColumn<int>("operatorSteps");  // Alt+Q presses after AND
  QTest::addColumn<QList<int>>("entries");
  // Entry 3 has apple as its headword and entry 8 mentions apple trees, so headword and text both
  // count.
  QTest::newRow("one term") << "apple"
                            << "" << 0 << QList<int>{3, 8};
  // Of entries 3 and 8, just 3 also mentions a pear.
  QTest::newRow("AND") << "apple"
                       << "pear" << 0 << QList<int>{3};
  // Orchard gives entry 8 and pear gives 3 and 9; the result is in entry order, not in the order
  // of the terms.
  QTest::newRow("OR") << "orchard"
                      << "pear" << 1 << QList<int>{3, 8, 9};
  // Fruit is in entries 3 and 9, and cousin in 3 takes that one away.
  QTest::newRow("NOT") << "fruit"
                       << "cousin" << 2 << QList<int>{9};
  QTest::newRow("upper case prepared") << "APPLE"
                                       << "" << 0 << QList<int>{3, 8};
  QTest::newRow("no matches") << "plum"
                              << "" << 0 << QList<int>{};
}

void MainDialogTest::fullTextSearchCombinesTwoTerms() {
  QFETCH(QString, termA);
  QFETCH(QString, termB);
  QFETCH(int, operatorSteps);
  QFETCH(QList<int>, entries);
  auto window = Open();
  QTest::keyClick(window->SearchText(), Qt::Key_S, Qt::AltModifier);
  QVERIFY(window->FullTextMode());
  for (int i = 0; i < operatorSteps; ++i) {
    QTest::keyClick(window->SearchText(), Qt::Key_Q, Qt::AltModifier);
  }
  QCOMPARE(window->Operator(), operatorSteps);
  window->SearchText()->setFocus();
  Type(*window, termA);
  // Tab passes the operator button on the way to the second term.
  QTest::keyClick(window->SearchText(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("operatorButton"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  auto* termBEdit = window->findChild<SearchEdit*>(QStringLiteral("termBEdit"));
  QCOMPARE(QApplication::focusWidget(), termBEdit);
  QTest::keyClicks(termBEdit, termB);
  QTest::keyClick(termBEdit, Qt::Key_Return);

  CHeadView* list = window->List();
  if (entries.isEmpty()) {
    QCOMPARE(m_boxes->texts, QStringList{QStringLiteral("No matches")});
    QCOMPARE(m_boxes->captions, QStringList{QStringLiteral("Search")});
    return;
  }
  QVERIFY(m_boxes->texts.isEmpty());
  QCOMPARE(list->ItemCount(), entries.size());
  QCOMPARE(CountText(*window), entries.size() == 1
                                   ? QStringLiteral("1 search hit")
                                   : QStringLiteral("%1 search hits").arg(entries.size()));
  QVERIFY(window->Session().HitMarking());
  QCOMPARE(window->EntryPane()->CurrentEntry(), entries.first());
  QVERIFY(window->findChild<QProgressBar*>(QStringLiteral("progressBar"))->isHidden());
  // The term is marked, and its first hit is in view.
  CHeadView2* pane = window->EntryPane();
  QVERIFY(QString::fromStdString(pane->DisplayTextShown()).contains(QLatin1Char('<')));
  QVERIFY(pane->FirstHitLine() >= pane->TopLine());
  QVERIFY(pane->FirstHitLine() < pane->TopLine() + std::max(1, pane->VisibleLines()));
}

void MainDialogTest::fullTextSearchWithoutMatchesKeepsThePreviousResult() {
  auto window = Open();
  Click(*window, "fullTextModeButton");
  Type(*window, QStringLiteral("fruit"));
  Click(*window, "searchButton");
  QCOMPARE(window->List()->ItemCount(), 2);
  TypeOver(*window, QStringLiteral("nowhere"));
  Click(*window, "searchButton");
  QCOMPARE(m_boxes->texts, QStringList{QStringLiteral("No matches")});
  QCOMPARE(window->List()->ItemCount(), 2);
  QCOMPARE(CountText(*window), QStringLiteral("2 search hits"));

  // Terms that prepare to nothing: nothing happens at all.
  TypeOver(*window, QStringLiteral("123"));
  Click(*window, "searchButton");
  QCOMPARE(m_boxes->texts.size(), 1);
}

void MainDialogTest::modeChangesKeepTermAAndTheLastResult() {
  auto window = Open();
  Click(*window, "fullTextModeButton");
  Type(*window, QStringLiteral("apple"));
  Click(*window, "searchButton");
  Click(*window, "headwordModeButton");
  QVERIFY(!window->FullTextMode());
  QVERIFY(window->SearchText()->text().isEmpty());
  QVERIFY(window->List()->AllEntries());
  Type(*window, QStringLiteral("zebra"));
  Click(*window, "fullTextModeButton");
  QCOMPARE(window->SearchText()->text(), QStringLiteral("apple"));
  QCOMPARE(window->List()->ItemCount(), 2);
  QCOMPARE(CountText(*window), QStringLiteral("2 search hits"));
}

// What Back returns through: the entries the user settled on (a pause in
// typing, Enter), newest first, each with its headword in the search box;
// Forward comes back; the buttons are greyed at the ends of the history.
void MainDialogTest::backAndForwardWalkTheEntriesSettledOn() {
  auto window = Open();
  const int32_t start = window->EntryPane()->CurrentEntry();
  QVERIFY(start >= 0);
  auto* back = window->findChild<BitmapButton*>(QStringLiteral("backButton"));
  auto* forward = window->findChild<BitmapButton*>(QStringLiteral("forwardButton"));
  QVERIFY(!back->isEnabled());
  QVERIFY(!forward->isEnabled());

  // Typed letter by letter and settled by the pause: one entry, not one for
  // each letter.
  Type(*window, QStringLiteral("book"));
  QVERIFY(back->isEnabled());
  QCOMPARE(window->Session().History().Size(), 1);
  QTRY_COMPARE(window->Session().History().Size(), 2);
  // Pasted and settled with Enter.
  for (const char* word : {"pear", "zebra"}) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(word));
    QTest::keyClick(window->SearchText(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->SearchText(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(window->SearchText(), Qt::Key_Return);
  }
  QCOMPARE(window->Session().History().Size(), 4);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 10);

  const char* const headwords[] = {"a",      "ab",        "abbey",   "apple", "book", "colossal",
                                   "colour", "colourful", "orchard", "pear",  "zebra"};
  for (int32_t entry : {9, 4, start}) {
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window->EntryPane()->CurrentEntry(), entry);
    QCOMPARE(window->List()->TopRow(), entry);
    QCOMPARE(window->SearchText()->text(), QString::fromLatin1(headwords[entry]));
    QCOMPARE(CountText(*window), QStringLiteral("%1 entries").arg(kTestEntryCount));
    QCOMPARE(QApplication::focusWidget(), window->SearchText());
  }
  // Nothing before the start entry: greyed, and Alt+B changes nothing.
  QVERIFY(!back->isEnabled());
  QTest::keyClick(window->SearchText(), Qt::Key_B, Qt::AltModifier);
  QCOMPARE(window->EntryPane()->CurrentEntry(), start);

  // Forward: the button, Alt+Right; the mouse's back button and Alt+Left go
  // back again.
  QVERIFY(forward->isEnabled());
  QTest::mouseClick(forward, Qt::LeftButton);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 4);
  QTest::keyClick(window->SearchText(), Qt::Key_Right, Qt::AltModifier);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 9);
  QTest::mouseClick(window->EntryPane()->viewport(), Qt::BackButton);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 4);
  QTest::keyClick(window->SearchText(), Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(window->EntryPane()->CurrentEntry(), start);
  QTest::mouseClick(window->List()->viewport(), Qt::ForwardButton);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 4);
  // Going back wrote the headword without starting a search of its own.
  QCOMPARE(window->List()->TopRow(), 4);
  QCOMPARE(window->Session().History().Size(), 4);
}

// A click on a word of the entry shown: its entry, the full list, the word in
// the search box; and no search of the word's own, even from full-text mode.
void MainDialogTest::aClickOnAWordInTheEntryShowsItsEntry() {
  auto window = Open();
  Click(*window, "fullTextModeButton");
  Type(*window, QStringLiteral("apple"));
  QTest::keyClick(window->SearchText(), Qt::Key_Return);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 3);  // "a cousin of the pear"
  QVERIFY(window->EntryPane()->HitsMarked());
  QSignalSpy typed(window->SearchText(), &SearchEdit::typed);
  ClickInEntry(*window, "pear");
  QCOMPARE(window->EntryPane()->CurrentEntry(), 9);
  QVERIFY(!window->EntryPane()->HitsMarked());
  QVERIFY(!window->FullTextMode());
  QVERIFY(window->findChild<BitmapButton*>(QStringLiteral("fullTextModeButton"))->isVisible());
  QVERIFY(window->findChild<SearchEdit*>(QStringLiteral("termBEdit"))->isHidden());
  QCOMPARE(window->SearchText()->text(), QStringLiteral("pear"));
  QCOMPARE(typed.count(), 0);
  QCOMPARE(window->List()->TopRow(), 9);
  QCOMPARE(CountText(*window), QStringLiteral("%1 entries").arg(kTestEntryCount));
  QCOMPARE(QApplication::focusWidget(), window->SearchText());
  // Back returns to the entry the click left.
  QTest::keyClick(window->SearchText(), Qt::Key_B, Qt::AltModifier);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 3);
}

// A cross-reference clicked while the list shows full-text hits: its entry,
// still marked, in the full list, its headword in the search box.
void MainDialogTest::aCrossReferenceLeavesFullTextMode() {
  auto window = Open();
  Click(*window, "fullTextModeButton");
  Type(*window, QStringLiteral("work"));
  Click(*window, "searchButton");
  QCOMPARE(CountText(*window), QStringLiteral("1 search hit"));
  QCOMPARE(window->EntryPane()->CurrentEntry(), 4);  // "see colour"
  ClickInEntry(*window, "colour");
  QCOMPARE(window->EntryPane()->CurrentEntry(), 6);
  QVERIFY(window->EntryPane()->HitsMarked());
  QVERIFY(!window->FullTextMode());
  QCOMPARE(window->SearchText()->text(), QStringLiteral("colour"));
  QCOMPARE(window->List()->TopRow(), 6);
  QCOMPARE(CountText(*window), QStringLiteral("%1 entries").arg(kTestEntryCount));
}

// The key and the button toggle the same setting, so one undoes the other.
void MainDialogTest::textSizeToggles() {
  auto window = Open();
  QCOMPARE(window->CurrentTextSize(), TextSize::Normal);
  QTest::keyClick(window->SearchText(), Qt::Key_T, Qt::AltModifier);
  QCOMPARE(window->CurrentTextSize(), TextSize::Large);
  QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("textSizeButton")), Qt::LeftButton);
  QCOMPARE(window->CurrentTextSize(), TextSize::Normal);
  // A click on the button must leave the focus in the search box, ready for typing.
  QCOMPARE(QApplication::focusWidget(), window->SearchText());
}

void MainDialogTest::altLessAndGreaterMoveTheSplitBar() {
  auto window = Open();
  window->resize(500, 300);
  PaneSplitter* splitter = window->Splitter();
  // The sizes leave out the bar itself. Splitting exactly this sum keeps the splitter from
  // rescaling the values, so the left pane really gets 125.
  const int total = splitter->sizes()[0] + splitter->sizes()[1];
  splitter->setSizes({125, total - 125});
  QTest::keyClick(window->SearchText(), '<', Qt::AltModifier);
  // One step is 10 pixels and the limit is tested before it: 125 is above 120, so the pane may go
  // to 115.
  QCOMPARE(splitter->sizes()[0], 115);
  QTest::keyClick(window->SearchText(), '<', Qt::AltModifier);
  QCOMPARE(splitter->sizes()[0], 115);  // 120 or narrower: nothing
  // Widening is allowed from below the limit, so a pane of 115 can get back to 125.
  QTest::keyClick(window->SearchText(), '>', Qt::AltModifier | Qt::ShiftModifier);
  QCOMPARE(splitter->sizes()[0], 125);
  // The search text is untouched by the keys.
  QVERIFY(window->SearchText()->text().isEmpty());
}

void MainDialogTest::settingsSurviveARestart() {
  QFile file(m_settings);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(
      "[Other]\nkeep=this\n[Settings]\nStay on top=5\nSelect Colour=0x000000FF\n"
      "unknown line\nLast position=20 30 820 630\n");
  file.close();
  {
    auto window = Open();
    QCOMPARE(window->CurrentSettings().stayOnTop, 5);
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    ToggleInOptions(*window, "stayOnTopBox");
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    window->close();
  }
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromLatin1(file.readAll());
  file.close();
  QVERIFY2(written.contains(QStringLiteral("keep=this")), qPrintable(written));
  QVERIFY2(written.contains(QStringLiteral("unknown line")), qPrintable(written));
  QVERIFY2(written.contains(QStringLiteral("Stay on top=0")), qPrintable(written));
  QVERIFY2(written.contains(QStringLiteral("Select Colour=0x000000FF")), qPrintable(written));
  {
    auto window = Open();
    QCOMPARE(window->CurrentSettings().stayOnTop, 0);
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(window->CurrentTextSize(), TextSize::Normal);
  }
}

void MainDialogTest::listWidthAndTextSizeSurviveARestart() {
  {
    auto window = Open();
    QCOMPARE(window->Splitter()->sizes()[0], 200);  // room for most headwords
    window->Splitter()->setSizes({260, 300});
    QTest::keyClick(window->SearchText(), Qt::Key_T, Qt::AltModifier);
    window->close();
  }
  QFile file(m_settings);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromLatin1(file.readAll());
  file.close();
  QVERIFY2(written.contains(QStringLiteral("List width=260")), qPrintable(written));
  QVERIFY2(written.contains(QStringLiteral("Text size=1")), qPrintable(written));
  auto window = Open();
  QCOMPARE(window->Splitter()->sizes()[0], 260);
  QCOMPARE(window->CurrentTextSize(), TextSize::Large);
  QVERIFY(window->EntryPane()->IsLargeText());
  QCOMPARE(window->List()->RowHeight(), MetricsOf(TextSize::Large).lineHeight);
}

void MainDialogTest::lastPositionPlacesTheWindow_data() {
  QTest::addColumn<QByteArray>("value");
  QTest::addColumn<QRect>("placed");  // null: the centred placement stays
  QTest::newRow("on the screen") << QByteArray("20 30 620 430") << QRect(20, 30, 600, 400);
  // Kept inside the screen, whatever the scale.
  QTest::newRow("larger than the screen") << QByteArray("20 30 9020 9030") << QRect();
  QTest::newRow("off every screen") << QByteArray("-5000 -5000 -4200 -4400") << QRect();
  QTest::newRow("fewer than four numbers") << QByteArray("20 30 820") << QRect();
}

void MainDialogTest::lastPositionPlacesTheWindow() {
  QFETCH(QByteArray, value);
  QFETCH(QRect, placed);
  QFile file(m_settings);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[Settings]\nLast Position=" + value + "\n");
  file.close();
  auto window = Open();
  if (placed.isNull()) {
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
        window->geometry().center()));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(window->geometry()));
  } else {
    QCOMPARE(QRect(window->pos(), window->size()), placed);
  }
  // The position the window has is the one written back.
  const QPoint at = window->pos();
  const QSize size = window->size();
  window->close();
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains(QStringLiteral("Last position=%1 %2 %3 %4")
                                      .arg(at.x())
                                      .arg(at.y())
                                      .arg(at.x() + size.width())
                                      .arg(at.y() + size.height())
                                      .toLatin1()));
}

void MainDialogTest::failedStartShowsOneMessageAndWritesTheSettings() {
  MainDialog::Options options;
  options.dictionaryPath = m_dir.filePath(QStringLiteral("missing.dic"));
  options.settingsPath = m_settings;
  options.singleInstance = false;
  MainDialog window(options);
  window.Initialise();
  QVERIFY(window.StartFailed());
  window.Shutdown();
  QCOMPARE(m_boxes->texts.size(), 1);
  QVERIFY(m_boxes->texts[0].startsWith(QStringLiteral("Failed to open LEXVRA dictionary file\n")));
  QCOMPARE(m_boxes->captions, QStringList{QStringLiteral("lexvra")});
  QFile file(m_settings);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromLatin1(file.readAll());
  for (const char* key : {"Hover Colour", "Select Colour", "Stay on top", "Quick lookup",
                          "Blue background", "Instant entry display", "Last position"}) {
    QVERIFY2(written.contains(QString::fromLatin1(key) + QLatin1Char('=')), key);
  }
}

// The failed start's box keeps its text and says beneath it which file
// and why, so that the user can do something about it.
void MainDialogTest::failedStartSaysWhichFileAndWhy() {
  const QString missing = m_dir.filePath(QStringLiteral("missing.dic"));
  const QString damaged = m_dir.filePath(QStringLiteral("damaged.dic"));
  QFile file(damaged);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("LEXVRA but not a dictionary");
  file.close();
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {missing, QStringLiteral("No such file or directory")},
      {damaged, QStringLiteral("the file is shorter than its header")},
  };
  for (const auto& c : cases) {
    BoxRecorder boxes;
    MainDialog::Options options;
    options.dictionaryPath = c.path;
    options.settingsPath = m_settings;
    options.singleInstance = false;
    MainDialog window(options);
    window.Initialise();
    QVERIFY(window.StartFailed());
    QCOMPARE(boxes.texts,
             QStringList{QStringLiteral("Failed to open LEXVRA dictionary file\n\n%1\n%2")
                             .arg(QDir::toNativeSeparators(c.path), c.reason)});
  }
}

// A change is written a moment after it is made, with the window open: a
// kill, a crash or a lost display later does not lose it.
void MainDialogTest::changedSettingsAreWrittenWithoutClosing() {
  auto window = Open();
  auto written = [this] {
    QFile file(m_settings);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  };
  window->RunCommand(cmd::kQuickLookup);
  QTRY_VERIFY_WITH_TIMEOUT(written().contains(QStringLiteral("Quick lookup=0")), 3000);
  window->move(window->x() + 30, window->y() + 20);
  const QPoint at = window->frameGeometry().topLeft();
  const QString position = QStringLiteral("Last position=%1 %2 %3 %4")
                               .arg(at.x())
                               .arg(at.y())
                               .arg(at.x() + window->width())
                               .arg(at.y() + window->height());
  QTRY_VERIFY_WITH_TIMEOUT(written().contains(position), 3000);
  QVERIFY(window->isVisible());
  QVERIFY(m_boxes->texts.isEmpty());
}

void MainDialogTest::unusableSettingsFileIsSaidOnceAndLeftAlone_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("reason");
  QTest::newRow("FIFO") << "fifo"
                        << "is not a regular file";
  QTest::newRow("link to /dev/zero") << "zero"
                                     << "is not a regular file";
  QTest::newRow("over 1 MB") << "large"
                             << "is larger than 1 MB";
  QTest::newRow("read-only") << "read-only"
                             << "is read-only";
}

// A settings file that cannot be read (it would hang the start or be read
// without end) or written is said once, with the file and the reason; the
// program starts with the defaults and leaves the file as it is.
void MainDialogTest::unusableSettingsFileIsSaidOnceAndLeftAlone() {
  QFETCH(QString, kind);
  QFETCH(QString, reason);
  const QByteArray native = QFile::encodeName(m_settings);
  QByteArray before;
  if (kind == QLatin1String("fifo")) {
    QCOMPARE(mkfifo(native.constData(), 0600), 0);
  } else if (kind == QLatin1String("zero")) {
    QCOMPARE(symlink("/dev/zero", native.constData()), 0);
  } else {
    before = "[Settings]\nStay on top=0\n";
    if (kind == QLatin1String("large")) before += QByteArray(1 << 20, ';');
    QFile file(m_settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    if (kind == QLatin1String("read-only")) QCOMPARE(chmod(native.constData(), 0444), 0);
  }
  {
    auto window = Open();
    QVERIFY(window->isVisible());
    QCOMPARE(window->CurrentSettings().stayOnTop, kind == QLatin1String("read-only") ? 0 : 1);
    window->RunCommand(cmd::kQuickLookup);
    QTest::qWait(SettingsStore::kWriteDelayMs + 200);
    window->close();
  }
  QCOMPARE(m_boxes->texts.size(), 1);
  const QString& box = m_boxes->texts[0];
  QVERIFY2(box.contains(m_settings) && box.contains(reason), qPrintable(box));
  struct stat st;
  QCOMPARE(lstat(native.constData(), &st), 0);
  if (kind == QLatin1String("fifo")) QVERIFY(S_ISFIFO(st.st_mode));
  if (kind == QLatin1String("zero")) QVERIFY(S_ISLNK(st.st_mode));
  if (!before.isEmpty()) {
    QFile file(m_settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
  }
  chmod(native.constData(), 0644);
  QFile::remove(m_settings);
}

// Malformed entry text is said in one line of the entry pane, not in a
// box that would take the keys being typed.
void MainDialogTest::damagedEntrySaysSoWithoutTakingTheFocus() {
  const QString dictionary = m_dir.filePath(QStringLiteral("damaged-entry.dic"));
  QVERIFY(WriteTestDictionary(dictionary,
                              "E\tkiwi\t{bfkiwi}} odd^z text\n"
                              "E\tkiwis\t{bfkiwis}\\n{cgnoun}{ci#1#more than one kiwi}\n"
                              "E\tzebra\t{bfzebra}\\n{cgnoun}{ci#1#a striped animal}\n"));
  auto window = OpenTestWindow(dictionary, m_settings, 7);
  Type(*window, QStringLiteral("kiwi"));
  QCOMPARE(window->EntryPane()->CurrentEntry(), 0);
  auto note = [&window] {
    return window->EntryPane()->findChild<QLabel*>(QStringLiteral("damagedEntryNote"));
  };
  QTRY_VERIFY(note() && note()->isVisible());
  QVERIFY(m_boxes->texts.isEmpty());
  QCOMPARE(QApplication::focusWidget(), window->SearchText());
  // Typing goes on where it was.
  Type(*window, QStringLiteral("s"));
  QCOMPARE(window->SearchText()->text(), QStringLiteral("kiwis"));
  QCOMPARE(window->EntryPane()->CurrentEntry(), 1);
  QVERIFY(!note()->isVisible());
}

void MainDialogTest::escapeNeverClosesTheWindow() {
  auto window = Open();
  // Sent to the window itself first and then to the search box, because the two handle keys
  // separately and neither path may close it.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  QTest::keyClick(window->SearchText(), Qt::Key_Escape);
  QVERIFY(window->isVisible());
}

// Receives the URLs the window hands to the desktop.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // QDesktopServices calls this slot by its name, given as "Open" in setUrlHandler, so it must
  // stay a slot with this name and a QUrl parameter.
  void Open(const QUrl& url) { urls << url; }
};

void MainDialogTest::documentsOpenWithTheDesktop_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("document");
  QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << "lxvpreli.pdf";
  QTest::newRow("Alt+E") << int(Qt::Key_E) << int(Qt::AltModifier) << "lxvendma.pdf";
  QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "user-guide.html";
}

void MainDialogTest::documentsOpenWithTheDesktop() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, document);
  // The documents lie beside the dictionary, as the data build leaves them.
  const QString path = m_dir.filePath(document);
  // An empty file will do: its presence is what matters, as the recorder takes the URL and nothing
  // opens the document.
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  UrlRecorder recorder;
  // Takes over the file scheme, so no real viewer starts during the test.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
  auto window = Open();
  QTest::keyClick(window->SearchText(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  // Comes before the checks because a failed QCOMPARE returns at once and would leave the handler
  // pointing at a destroyed recorder.
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  // Also before the checks, and it makes the document missing for the second key press.
  QFile::remove(path);
  QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
  QCOMPARE(QApplication::focusWidget(), window->SearchText());
  // A missing document opens nothing and shows nothing.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
  QTest::keyClick(window->SearchText(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  // The count is still 1, so the second press handed nothing to the desktop.
  QCOMPARE(recorder.urls.size(), 1);
  QVERIFY(m_boxes->texts.isEmpty());
}

// The user guide is found beside the dictionary or on the data path, never
// in the folder the program was started from, whatever lies there.
void MainDialogTest::helpIsNeverOpenedFromTheCurrentFolder() {
  QTemporaryDir started;
  QTemporaryDir data;
  QVERIFY(started.isValid() && data.isValid());
  auto put = [](const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
  };
  const QString planted = started.filePath(QStringLiteral("user-guide.html"));
  QVERIFY(put(planted));
  const QString installed = data.filePath(QStringLiteral("lexvra/user-guide.html"));
  QVERIFY(put(installed));
  // The dictionary in the current folder, as a start there finds it.
  const QString here = started.filePath(QStringLiteral("lexvra.dic"));
  QVERIFY(QFile::copy(m_dictionary, here));
  const QString previous = QDir::currentPath();
  const QByteArray previousData = qgetenv("XDG_DATA_HOME");
  QVERIFY(QDir::setCurrent(started.path()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
  {
    auto window = OpenTestWindow(QStringLiteral("lexvra.dic"), m_settings, 7);
    QTest::keyClick(window->SearchText(), Qt::Key_F1);
  }
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QDir::setCurrent(previous);
  qputenv("XDG_DATA_HOME", previousData);
  QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(installed)});
}

// Alt+C opens the copy and print dialog on the entry shown, modally; its
// Copy puts that entry's rich text on the clipboard and tells quick lookup
// to skip the change; the focus returns to the search box.
void MainDialogTest::altCOpensTheCopyPrintDialog() {
  auto window = Open();
  Type(*window, QStringLiteral("colour"));
  QCOMPARE(window->EntryPane()->CurrentEntry(), 6);
  QString caption, shown;
  QTimer::singleShot(0, [&caption, &shown] {
    auto* dialog = qobject_cast<CopyPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    caption = dialog->windowTitle();
    shown = dialog->TextView()->toPlainText();
    QTest::keyClick(dialog->TextView(), Qt::Key_C, Qt::AltModifier);
  });
  QTest::keyClick(window->SearchText(), Qt::Key_C, Qt::AltModifier);
  QCOMPARE(caption, QStringLiteral("Copy or print the entry"));
  QVERIFY2(shown.contains(QStringLiteral("the look of a thing in light")), qPrintable(shown));
  std::string rtf;
  QCOMPARE(EntryToRichText(window->Dictionary(), 6, &rtf), DictStatus::Ok);
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  QVERIFY(mime);
  QCOMPARE(mime->data(QStringLiteral("text/rtf")).toStdString(), rtf);
  QCOMPARE(window->TEST_State().ignoreClipboardCount, 1);
  QCOMPARE(window->focusWidget(), static_cast<QWidget*>(window->SearchText()));
  QVERIFY(window->isVisible());
}

// Tab from the search box: the list, the entry pane, the tool buttons (Back
// and Forward are greyed at the start, so passed over), the mode button and
// back to the search box, each showing that it has the focus.
void MainDialogTest::tabReachesEveryControlInOrder() {
  auto window = Open();
  QStringList round;
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    round << focus->objectName();
    if (auto* button = qobject_cast<BitmapButton*>(focus)) {
      button->repaint();
      QVERIFY2(button->LastFace() >= 910, qPrintable(focus->objectName()));  // a focus face
    }
    if (focus == window->SearchText()) break;
  }
  QCOMPARE(round, QStringList({"headwordList", "entryPane", "copyPrintButton", "optionsButton",
                               "textSizeButton", "aboutButton", "gamesButton", "helpButton",
                               "historyButton", "starButton", "wordListsButton",
                               "fullTextModeButton", "searchEdit"}));
  // Keys in a pane reached with Tab stay there; Shift+Tab goes back.
  QTest::keyClick(window->SearchText(), Qt::Key_Tab);
  QTest::keyClick(window->List(), Qt::Key_Down);
  QCOMPARE(QApplication::focusWidget(), window->List());
  QTest::keyClick(window->List(), Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), window->SearchText());
}

void MainDialogTest::keysFindInTheEntryFollowItsLinksAndQuit() {
  auto window = Open();
  Type(*window, QStringLiteral("colourful"));  // "full of colour"
  auto* find = window->findChild<QLineEdit*>(QStringLiteral("findEdit"));
  auto* status = window->findChild<QLabel*>(QStringLiteral("findStatus"));
  auto* count = window->findChild<QLabel*>(QStringLiteral("countText"));
  QVERIFY(find->isHidden());

  // Ctrl+F: the find bar in the count text's place.
  QTest::keyClick(window->SearchText(), Qt::Key_F, Qt::ControlModifier);
  QVERIFY(find->isVisible());
  QVERIFY(count->isHidden());
  QCOMPARE(QApplication::focusWidget(), find);
  QTest::keyClicks(find, QStringLiteral("colour"));
  QCOMPARE(status->text(), QStringLiteral("1 of 2"));
  QTest::keyClick(find, Qt::Key_Return);
  QCOMPARE(status->text(), QStringLiteral("2 of 2"));
  QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(status->text(), QStringLiteral("1 of 2"));
  QVERIFY(window->EntryPane()->DisplayTextShown().find("<colour>") != std::string::npos);
  // Escape closes it; the marks go and the count comes back.
  QTest::keyClick(find, Qt::Key_Escape);
  QVERIFY(find->isHidden());
  QVERIFY(count->isVisible());
  QVERIFY(window->EntryPane()->DisplayTextShown().find('<') == std::string::npos);
  QCOMPARE(QApplication::focusWidget(), window->SearchText());

  // Alt+Down to the first link of "book" (its cross-reference), Alt+Enter
  // follows it.
  TypeOver(*window, QStringLiteral("book"));
  QTest::keyClick(window->SearchText(), Qt::Key_Down, Qt::AltModifier);
  QCOMPARE(window->EntryPane()->CurrentLink(), 0);
  QTest::keyClick(window->SearchText(), Qt::Key_Return, Qt::AltModifier);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 6);

  // Ctrl+Q closes the window.
  QTest::keyClick(window->SearchText(), Qt::Key_Q, Qt::ControlModifier);
  QVERIFY(!window->isVisible());
}

void MainDialogTest::aSelectionInTheEntryCopiesWithCtrlC() {
  auto window = Open();
  Type(*window, QStringLiteral("zebra"));  // "a striped animal"
  CHeadView2* pane = window->EntryPane();
  const int line = LineOf(*pane, "striped");
  const int y = (line - pane->TopLine()) * pane->LineHeight() + 5;
  QWidget* viewport = pane->viewport();
  const QPoint from(XOf(*pane, line, "striped") - 1, y);
  const QPoint to(XOf(*pane, line, " animal") - 1, y);
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  for (int x = from.x(); x < to.x(); x += 6) QTest::mouseMove(viewport, QPoint(x, y));
  QTest::mouseMove(viewport, to);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
  QCOMPARE(pane->SelectedText(), QStringLiteral("striped"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("striped"));
  QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
  // Quick lookup lets the program's own copy pass.
  QCOMPARE(window->TEST_State().ignoreClipboardCount, 1);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 10);
}

// Written out in place of QTEST_MAIN so that the application name is set before a window exists.
// The exit code is the result of qExec, which is 0 when no test failed.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lexvra"));
  MainDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainDialogTest.moc"

// What an assistive tool reads of the window, through Qt's accessibility
// interfaces (the same ones AT-SPI serves): the entry pane's text by line
// and character with its caret and selection, its links pressed, the
// headword list's rows with the current one selected, and the controls'
// names. The whole road through AT-SPI is tests/e2e/accessibility-e2e.sh.
#include "app/Accessibility.h"
#include "app/CHeadView.h"
#include "controls/BitmapButton.h"
#include "presentation/widgets/CHeadView2.h"
#include "tests/app/AppTestSupport.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

using namespace lexvra;
using namespace lexvra::testing;

// Checks what the accessibility interfaces report against a live window showing a known entry. Qt
// Test runs the private slots: initTestCase() compiles the dictionary once, and init() and
// cleanup() open and destroy a window around each test function and each row of its data table.
// The tests start from a widget of that window, ask Qt for its interface and compare roles, names,
// text and state, or act through the interface and watch the window follow. Because every test
// starts from the entry "book", none depends on another's caret, selection or mode.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // A failed check here makes Qt Test skip the test functions, since none can open its window
  // without the dictionary.
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    m_dictionary = m_dir.filePath(QStringLiteral("test.dic"));
    QVERIFY(WriteTestDictionary(m_dictionary));
    // Done once for the process, before init() opens the first window and before any interface is
    // queried.
    InstallAccessibility(qApp);
  }
  void init() {
    m_boxes = std::make_unique<BoxRecorder>();
    // Settings read from /dev/null are empty and writes to it vanish, so no setting carries over
    // between tests; the fixed seed gives the same start entry each run.
    m_window = OpenTestWindow(m_dictionary, QStringLiteral("/dev/null"), 7);
    QTest::keyClicks(m_window->SearchText(), QStringLiteral("book"));
    // Polls while events are processed until the typed word has brought up entry 4, the "book"
    // entry that the tests take as their start.
    QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 4);
  }
  void cleanup() {
    m_window.reset();
    QVERIFY2(m_boxes->texts.isEmpty(), qPrintable(m_boxes->texts.join(QLatin1Char('|'))));
  }

  void entryTextByLineAndCharacter() {
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(m_window->EntryPane());
    // QVERIFY returns from the test function on failure, so the pointer is not used below when it
    // is null.
    QVERIFY(pane);
    QCOMPARE(pane->role(), QAccessible::Document);
    QCOMPARE(pane->text(QAccessible::Name), QStringLiteral("Entry"));
    QVERIFY(pane->state().readOnly);
    QAccessibleTextInterface* text = pane->textInterface();
    QVERIFY(text);
    const QString all = text->text(0, text->characterCount());
    QVERIFY2(all.startsWith(QStringLiteral("book\n")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("a written work; see colour")), qPrintable(all));

    // The second line, as a line.
    int start = -1, end = -1;
    // The offset just after the first line break is the first character of the second line.
    const QString line = text->textAtOffset(all.indexOf(QLatin1Char('\n')) + 1,
                                            QAccessible::LineBoundary, &start, &end);
    QVERIFY2(line.contains(QStringLiteral("noun")), qPrintable(line));
    // Every character lies where it is drawn, and is found there again.
    for (int i = 0; i < all.size(); ++i) {
      // Line breaks and spaces are left out, so only characters with something drawn must make the
      // round trip from offset to rectangle and back. The centre is used because an edge may be
      // shared with a neighbour.
      if (all[i] == QLatin1Char('\n') || all[i] == QLatin1Char(' ')) continue;
      const QRect r = text->characterRect(i);
      QVERIFY2(r.isValid(), qPrintable(QString::number(i)));
      QCOMPARE(text->offsetAtPoint(r.center()), i);
    }

    // A caret and selections of the reader's own.
    text->setCursorPosition(2);
    QCOMPARE(text->cursorPosition(), 2);
    // A position past the end is clamped to the character count, not to the last character: the
    // caret may stand behind the text.
    text->setCursorPosition(100000);
    QCOMPARE(text->cursorPosition(), all.size());
    // The end offset is exclusive: 1 to 3 covers the "oo" of "book".
    text->addSelection(1, 3);
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 3);
    // Both ends are clamped to the text, -5 to 0 and 100000 to its length.
    text->setSelection(0, -5, 100000);
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, int(all.size()));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    // A reversed range gives no text; its ends are not swapped.
    QCOMPARE(text->text(5, 2), QString());
  }

  void linkPressedShowsItsEntry() {
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(m_window->EntryPane());
    QVERIFY(pane);
    QAccessibleInterface* link = nullptr;
    for (int i = 0; i < pane->childCount(); ++i) {
      QAccessibleInterface* c = pane->child(i);
      // The pane's children are searched by role, and the last link found is kept. For "book" that
      // is the reference in "see colour".
      if (c && c->role() == QAccessible::Link) link = c;
    }
    QVERIFY(link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("colour"));
    QCOMPARE(link->parent(), pane);
    QVERIFY(link->rect().isValid());
    QAccessibleActionInterface* action = link->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    // The press must move the window itself to entry 6, not just report success; polling allows
    // for a change that comes through the event loop.
    QTRY_COMPARE(m_window->EntryPane()->CurrentEntry(), 6);
    // The text follows the new entry, and so do the links: colour has none.
    QVERIFY(pane->textInterface()->text(0, 6).startsWith(QStringLiteral("colour")));
    QCOMPARE(pane->childCount(), 0);
  }

  void headwordListRowsWithTheCurrentSelected() {
    auto* list = m_window->findChild<CHeadView*>(QStringLiteral("headwordList"));
    QVERIFY(list);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Headwords"));
    // At least two rows are needed for the look at the row after the current one, which also shows
    // that child indexes match the list's own row numbers.
    QVERIFY(iface->childCount() > 1);
    QStringList selected;
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* row = iface->child(i);
      QCOMPARE(row->role(), QAccessible::ListItem);
      // Collecting every selected row, instead of stopping at the first, makes the comparison
      // below fail on a second selected row too.
      if (row->state().selected) selected << row->text(QAccessible::Name);
    }
    QCOMPARE(selected, QStringList{QStringLiteral("book")});
    // The next row is the next headword.
    QCOMPARE(iface->child(list->CursorRow() + 1)->text(QAccessible::Name),
             QStringLiteral("colossal"));
  }

  void controlsHaveNames_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("back") << "backButton"
                          << "Back"
                          << "Back (Alt+B)";
    QTest::newRow("copy") << "copyPrintButton"
                          << "Copy / Print"
                          << "Copy / Print (Alt+C)";
    QTest::newRow("help") << "helpButton"
                          << "Help"
                          << "Help (F1)";
    QTest::newRow("about") << "aboutButton"
                           << "About the Lexivara"
                           << "About the Lexivara";
    QTest::newRow("full text") << "fullTextModeButton"
                               << "Advanced search (full text) / search hits"
                               << "Advanced search (full text) / search hits (Alt+S)";
    // A null description means that its exact words are not compared; the test then asks only that
    // there is one.
    QTest::newRow("search edit") << "searchEdit"
                                 << "Search text" << QString();
    QTest::newRow("progress") << "progressBar"
                              << "Search progress" << QString();
  }
  void controlsHaveNames() {
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(QString, description);
    auto* widget = m_window->findChild<QWidget*>(object);
    QVERIFY(widget);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (!description.isNull()) QCOMPARE(iface->text(QAccessible::Description), description);
    QVERIFY(!iface->text(QAccessible::Description).isEmpty());
  }

  void operatorButtonFollowsItsTooltip() {
    // The operator button shows in full-text mode; its tooltip stays the
    // same words for AND, OR and NOT.
    QTest::mouseClick(m_window->findChild<BitmapButton*>(QStringLiteral("fullTextModeButton")),
                      Qt::LeftButton);
    // Checked without polling, so the click must have switched the mode by the time it returns.
    QVERIFY(m_window->FullTextMode());
    auto* button = m_window->findChild<QWidget*>(QStringLiteral("operatorButton"));
    QVERIFY(button);
    QTRY_COMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 QStringLiteral("Select boolean operator AND, OR, NOT"));
  }

  // The rows fix when a closing bracket counts as a key: only at the end of the tooltip, trailing
  // spaces allowed, and only if it holds a key, so "(F1)" goes but "(F)" and "(four of them)"
  // stay. In "Odd (Alt+(x)" the cut falls at the first bracket; cutting at the last would leave
  // "Odd (Alt+".
  void tooltipNames_data() {
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("name");
    QTest::newRow("alt") << "Back (Alt+B)"
                         << "Back";
    QTest::newRow("inner parentheses") << "Simple search (headwords only) (Alt+S)"
                                       << "Simple search (headwords only)";
    QTest::newRow("enter") << "Start the search (Enter)"
                           << "Start the search";
    QTest::newRow("no key") << "About the Lexivara"
                            << "About the Lexivara";
    QTest::newRow("not a key") << "Games (four of them)"
                               << "Games (four of them)";
    QTest::newRow("function key, spaces after") << "Help (F1)  "
                                                << "Help";
    QTest::newRow("F without a number") << "Grade (F)"
                                        << "Grade (F)";
    QTest::newRow("a key in the middle") << "Back (Alt+B) or Forward"
                                         << "Back (Alt+B) or Forward";
    QTest::newRow("bracket inside the key") << "Odd (Alt+(x)"
                                            << "Odd";
    QTest::newRow("only a key") << "(Esc)"
                                << "";
  }
  void tooltipNames() {
    QFETCH(QString, tooltip);
    QFETCH(QString, name);
    QCOMPARE(NameFromTooltip(tooltip), name);
  }

 private:
  // Holds the compiled dictionary for the whole run; the folder is deleted with the test object.
  QTemporaryDir m_dir;
  QString m_dictionary;
  std::unique_ptr<BoxRecorder> m_boxes;
  std::unique_ptr<MainDialog> m_window;
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

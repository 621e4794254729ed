// WordEntryEdit on a real widget: which typed characters pass, typing over
// in a full box, and text that arrives by pasting or being set.
#include "controls/WordEntryEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QtTest>

using namespace lexvra;

// Each test, and each row of a data-driven test, starts with an empty, focused box limited to ten
// characters. Keys go in as real widget events, while setText and the clipboard test the routes
// that bypass typing.
class WordEntryEditTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_window = std::make_unique<QWidget>();
    // The window is the Qt parent and so owns the box. Resetting m_window in cleanup deletes both,
    // and m_edit must not be deleted by itself.
    m_edit = new WordEntryEdit(0, GamesForbiddenCharacters(), m_window.get());
    m_edit->SetMaximumLength(10);
    m_window->show();
    m_edit->setFocus();
  }
  void cleanup() { m_window.reset(); }

  void typedCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters") << "AZaz"
                             << "AZaz";
    QTest::newRow("digit and space") << "a1 b"
                                     << "ab";
    // Besides the hyphen and apostrophe, this row uses the neighbours of the letter ranges in
    // ASCII: @ comes just before A, [ just after Z, ` just before a and { just after z. An
    // off-by-one range check would let one through.
    QTest::newRow("punctuation") << "a-b'c@d[e`f{g"
                                 << "abcdefg";
  }
  void typedCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QTest::keyClicks(m_edit, typed);
    QCOMPARE(m_edit->text(), kept);
  }

  void lettersBeyondAsciiAreRefused() {
    for (const QString& typed : {QString::fromUtf8("\xc3\xa9"), QString::fromUtf8("\xc3\x9f")}) {
      // The event is built by hand so that the letter travels as its text. With Key_unknown as the
      // key, the text is all the box has to judge by.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
      QApplication::sendEvent(m_edit, &press);
    }
    QCOMPARE(m_edit->text(), QString());
  }

  void lowerCaseBoxTurnsCapitalsSmall() {
    m_edit->SetLowerCase(true);
    QTest::keyClicks(m_edit, "CaT");
    QCOMPARE(m_edit->text(), QString("cat"));
  }

  void fullBoxTypesOverAtTheCaretAndDropsAtTheEnd() {
    m_edit->setText("abcdefghij");
    // The caret stands between c and d, so x replaces d and the caret moves on to 4.
    m_edit->setCursorPosition(3);
    QTest::keyClick(m_edit, 'x');
    QCOMPARE(m_edit->text(), QString("abcxefghij"));
    QCOMPARE(m_edit->cursorPosition(), 4);
    // Typing over is one undoable change.
    m_edit->undo();
    QCOMPARE(m_edit->text(), QString("abcdefghij"));
    // Behind the last letter there is nothing to type over, so the key has no effect.
    m_edit->setCursorPosition(10);
    QTest::keyClick(m_edit, 'y');
    QCOMPARE(m_edit->text(), QString("abcdefghij"));
    // Backspace still works in a full box.
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    QCOMPARE(m_edit->text(), QString("abcdefghi"));
  }

  void pastedAndSetTextIsCleanedAndCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("forbidden characters") << "abc'd*e"
                                          << "abcde";
    QTest::newRow("all ten forbidden") << "%'*\"+a?><:\\"
                                       << "a";
    // The text is cut to ten characters before the forbidden ones go.
    QTest::newRow("cut first") << "a><:\\cdefghij"
                               << "acdefg";
    QTest::newRow("twelve letters") << "abcdefghijkl"
                                    << "abcdefghij";
    // Only the forbidden characters go: a digit stays.
    QTest::newRow("digits stay") << "ab12"
                                 << "ab12";
  }
  // Both routes must give the same result. In the "cut first" row the 13 characters are cut to
  // a><:\cdefg, which loses four forbidden ones and leaves acdefg. Cleaning before cutting would
  // have kept acdefghij.
  void pastedAndSetTextIsCleanedAndCut() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    m_edit->setText(text);
    QCOMPARE(m_edit->text(), kept);
    // Emptying the box first makes sure the second comparison sees the pasted text and not what
    // setText left.
    m_edit->clear();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(m_edit, QKeySequence::Paste);
    QCOMPARE(m_edit->text(), kept);
  }

  void pasteKeepsTheSelectionItReplaced() {
    m_edit->setText("abcdef");
    // Start 1 and length 2 select "bc". The clipboard's x*y is cleaned to xy, and the new
    // selection covers exactly what was inserted.
    m_edit->setSelection(1, 2);
    QApplication::clipboard()->setText("x*y");
    m_edit->Paste();
    QCOMPARE(m_edit->text(), QString("axydef"));
    QCOMPARE(m_edit->selectionStart(), 1);
    QCOMPARE(m_edit->selectedText(), QString("xy"));
  }

  void shorterMaximumCutsTheText() {
    m_edit->setText("abcdefgh");
    m_edit->SetMaximumLength(5);
    QCOMPARE(m_edit->text(), QString("abcde"));
    // A maximum of 0 means no limit, so all fifteen letters stay.
    m_edit->SetMaximumLength(0);
    m_edit->setText("abcdefghijklmno");
    QCOMPARE(m_edit->text(), QString("abcdefghijklmno"));
  }

  void readOnlyBoxRefusesTypingButTakesSetText() {
    // Read-only stops the user's routes, typing and pasting, but not the program's own setText.
    m_edit->setReadOnly(true);
    QTest::keyClicks(m_edit, "abc");
    QCOMPARE(m_edit->text(), QString());
    m_edit->setText("word");
    QCOMPARE(m_edit->text(), QString("word"));
    QApplication::clipboard()->setText("more");
    QTest::keySequence(m_edit, QKeySequence::Paste);
    QCOMPARE(m_edit->text(), QString("word"));
  }

  void cutWithNothingSelectedLeavesTheClipboard() {
    QApplication::clipboard()->setText("kept");
    m_edit->setText("abc");
    // An empty selection must not overwrite the clipboard with an empty string.
    m_edit->cut();
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    QCOMPARE(m_edit->text(), QString("abc"));
  }

 private:
  std::unique_ptr<QWidget> m_window;
  WordEntryEdit* m_edit = nullptr;
};

QTEST_MAIN(WordEntryEditTest)
#include "WordEntryEditTest.moc"

// The copy and print dialog on entries of a small dictionary the test
// compiles: what it shows, what Copy puts on the clipboard (with and without
// a selection), its keys, its layout at two sizes, printing to PDF files and
// a click on a web address.
#include "tests/presentation/widgets/TestDictionary.h"

#include "presentation/RichText.h"
#include "presentation/RtfReader.h"
#include "presentation/widgets/CopyPrintDialog.h"
#include "presentation/widgets/CopyPrintHost.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <string>

using namespace lexvra;
using namespace lexvra::testing;

namespace {

// Drives a real dialog and judges it from outside, by the clipboard, the PDF files it writes and
// the calls that reach a host which only records them. Entry mark-up is compiled once, turned into
// rich text and handed to a dialog together with the recording host. Tests that go through Open
// start with empty records, because Open replaces the host's contents first; those that build a
// dialog directly do not. Printed output is read back in two ways: page objects are counted in the
// raw PDF, or an external tool extracts the text page by page.
class RecordingHost : public CopyPrintHost {
 public:
  void IgnoreNextClipboardChange() override { ++ignored; }
  void ShowMessage(QWidget*, const QString& text, bool warning) override {
    messages << text;
    warnings << warning;
  }
  // Makes no button, yet the layout test finds all three by name, so the dialog has to supply its
  // own when the host returns null.
  QPushButton* MakeButton(int, QWidget*) override { return nullptr; }

  int ignored = 0;
  QStringList messages;
  QList<bool> warnings;
};

// A long entry: sixty senses, more than one printed page.
std::string LongEntry() {
  // The number goes into the visible text as well as the mark-up, so no two senses read the same.
  std::string text = "{bfrun}\n{cgverb}";
  for (int i = 1; i <= 60; ++i) {
    text += "{ci#" + std::to_string(i) + "#move at a speed faster than a walk, sense " +
            std::to_string(i) + " {bbshe ran across the road}}";
  }
  return text;
}

// Counts page objects in the raw bytes. The pattern wants a character other than "s" after
// "/Page", so the page tree's "/Type /Pages" is not counted. Returns -1 if the file can't be
// opened, which no caller accepts as a page count.
int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = file.readAll();
  // Latin-1 maps each byte to one character, so the binary streams in the file can't upset the
  // conversion.
  return static_cast<int>(
      QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The text of each page of a PDF as pdftotext (poppler-utils) reads it, its
// lines trimmed and the empty ones left out; empty when the tool is missing.
QList<QStringList> PdfPages(const QString& path) {
  QProcess tool;
  // The final "-" sends the text to standard output, and "-layout" keeps words that share a
  // printed line on one line, which the header and footer checks rely on.
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // The wait also fails when the tool could not start or takes over 20 seconds, so an empty list
  // means failure as well as a missing tool.
  if (!tool.waitForFinished(20000) || tool.exitCode() != 0) return {};
  QList<QStringList> pages;
  // pdftotext ends each page with a form feed, so the split leaves an empty last piece, which is
  // dropped below. A blank page would be dropped too, and the indexes after it would shift.
  for (const QString& page : QString::fromUtf8(tool.readAllStandardOutput()).split(QChar('\f'))) {
    QStringList lines;
    for (const QString& line : page.split(QChar('\n'))) {
      if (!line.trimmed().isEmpty()) lines << line.trimmed();
    }
    if (!lines.isEmpty()) pages << lines;
  }
  return pages;
}

// Lets a test skip when the tool is absent; PdfPages alone can't tell that from a failed run.
bool HavePdfToText() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

}  // namespace

// Qt Test runs each private slot as a test, initTestCase first, and calls a slot once per row when
// one of the same name ending in _data exists.
class CopyPrintDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void showsTheEntryFormatted();
  void copyWithoutSelectionPutsTheWholeEntry();
  void aHomographNumberIsCopiedRaised();
  void copyWithSelectionPutsThePart_data();
  void copyWithSelectionPutsThePart();
  void keys();
  void minimumSizeAndButtonPlacement_data();
  void minimumSizeAndButtonPlacement();
  void printsAsManyPagesAsTheEntryNeeds_data();
  void printsAsManyPagesAsTheEntryNeeds();
  void printCommandPrintsThroughTheChosenPrinter();
  void failedPrintWarnsAndCloses();
  void printedPagesCarryTheHeadwordAndTheirNumber();
  void aSectionHeadingIsNeverTheLastLineOfAPage();
  void clickOnAWebAddressShowsIt();

 private:
  std::unique_ptr<CopyPrintDialog> Open(int entry);
  std::string Rtf(int entry);

  TestDictionary m_dict;
  // Shared by every test, and dialogs keep a pointer to it, so it has to outlive them; as a member
  // it does, since the dialogs are locals.
  RecordingHost m_host;
  QTemporaryDir m_dir;
};

// The tests address entries by number: 0 is "colour", 1 is the long "run". If a check here fails,
// Qt Test runs none of the tests.
void CopyPrintDialogTest::initTestCase() {
  m_dict
      .Add("colour",
           "{bfcolour} {cb&qb&qi}\n{cgnoun}{ci#1#the look of a thing}{ci#2#{aired} "
           "or {anblue} paint}{dfsee www.example.org/colour.}")
      .Add("run", LongEntry());
  QVERIFY(m_dict.Open());
  QVERIFY(m_dir.isValid());
}

// Only warns on failure, because QVERIFY leaves with a plain return and can't be used in a
// function that returns a value. The test then goes on with whatever text was produced.
std::string CopyPrintDialogTest::Rtf(int entry) {
  std::string rtf;
  if (EntryToRichText(m_dict.Dict(), entry, &rtf) != DictStatus::Ok) qWarning("no entry %d", entry);
  return rtf;
}

std::unique_ptr<CopyPrintDialog> CopyPrintDialogTest::Open(int entry) {
  // Clears the counts and messages of earlier tests. A second Open within one test clears those of
  // the first dialog too, as both share this host.
  m_host = RecordingHost();
  auto dialog = std::make_unique<CopyPrintDialog>(
      Rtf(entry), QStringLiteral("Copy or print the entry"), &m_host);
  dialog->show();
  QApplication::setActiveWindow(dialog.get());
  // Qt matches window shortcuts only in the active window, so if this warning appears, failures of
  // the Alt key tests may come from the desktop and not the dialog.
  if (!QTest::qWaitForWindowActive(dialog.get())) qWarning("dialog not active");
  return dialog;
}

void CopyPrintDialogTest::showsTheEntryFormatted() {
  auto dialog = Open(0);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Copy or print the entry"));
  QVERIFY(dialog->isModal());
  QTextBrowser* view = dialog->findChild<QTextBrowser*>(QStringLiteral("entryText"));
  QVERIFY(view);
  QVERIFY(view->isReadOnly());
  QTextDocument* doc = view->document();
  const QString text = doc->toPlainText();
  // The pronunciation is kept as the entry pane shows it; the senses are
  // paragraphs of their own.
  QVERIFY2(text.startsWith(QString::fromUtf8(
               "colour /\xCB\x88\xC9\x99/\nnoun\n1\tthe look of a thing\n2\tred or blue")),
           qPrintable(text));

  // A cursor reports the format of the character before it, hence the step of one: "colour" is
  // found at 0, and position 1 gives the format of its "c". Only the first occurrence of the word
  // is looked at.
  auto formatAt = [doc, &text](const QString& word) {
    QTextCursor cursor(doc);
    cursor.setPosition(static_cast<int>(text.indexOf(word)) + 1);
    return cursor.charFormat();
  };
  QVERIFY(formatAt(QStringLiteral("colour")).font().bold());
  QCOMPARE(formatAt(QStringLiteral("red")).foreground().color(), QColor(160, 0, 0));
  QCOMPARE(formatAt(QStringLiteral("blue")).foreground().color(), QColor(0, 0, 160));
  QVERIFY(!formatAt(QStringLiteral("look")).font().bold());
  QCOMPARE(formatAt(QStringLiteral("look")).fontPointSize(), 10.0);
  // A sense hangs its number out of a 20-pixel indent.
  const QTextBlock sense =
      doc->findBlock(static_cast<int>(text.indexOf(QStringLiteral("the look"))));
  QCOMPARE(sense.blockFormat().leftMargin(), 20.0);
  // The first line starts at 20 - 20 = 0 and wrapped lines at 20.
  QCOMPARE(sense.blockFormat().textIndent(), -20.0);
  // The entry has a full stop right after the address; the link must leave it out.
  QCOMPARE(formatAt(QStringLiteral("www.example.org")).anchorHref(),
           QStringLiteral("www.example.org/colour"));

  // A sense's number hangs: the tab after it reaches the indent, where its
  // wrapped lines start too.
  auto longDialog = Open(1);
  QTextDocument* longDoc = longDialog->TextView()->document();
  const QTextBlock block = longDoc->findBlock(
      static_cast<int>(longDoc->toPlainText().indexOf(QStringLiteral("move at a speed"))));
  QTextLayout* layout = block.layout();
  // The text has to wrap in the dialog's starting width, or there is no second line to compare
  // with.
  QVERIFY(layout->lineCount() > 1);
  // The offset is within the paragraph: in "1", tab, "move" the tab is at 1, so the text starts at
  // 2.
  const int afterTab = static_cast<int>(block.text().indexOf(u'\t')) + 1;
  QCOMPARE(layout->lineAt(0).cursorToX(afterTab), layout->lineAt(1).x());
  QCOMPARE(layout->lineAt(1).x(), 20.0);
}

void CopyPrintDialogTest::copyWithoutSelectionPutsTheWholeEntry() {
  // Leftovers from another test must not be able to satisfy the checks below.
  QGuiApplication::clipboard()->clear();
  auto dialog = Open(0);
  QTest::keyClick(dialog->TextView(), Qt::Key_C, Qt::AltModifier);
  QVERIFY(!dialog->isVisible());
  QCOMPARE(dialog->result(), int(QDialog::Accepted));
  // The host is told exactly once to disregard the clipboard change that the dialog itself causes.
  QCOMPARE(m_host.ignored, 1);

  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  QVERIFY(mime);
  for (const char* type : {"text/rtf", "text/html", "text/plain"}) {
    QVERIFY2(mime->hasFormat(QString::fromLatin1(type)), type);
  }
  const QByteArray rtf = mime->data(QStringLiteral("text/rtf"));
  // With nothing selected the rich text goes out byte for byte as it came in; reading it back must
  // also give the text on screen.
  QCOMPARE(rtf.toStdString(), Rtf(0));
  const RtfDocument copied = ReadRtf(rtf.toStdString());
  QCOMPARE(QString::fromStdString(PlainTextUtf8(copied)), dialog->TextView()->toPlainText());
  QCOMPARE(mime->text(), dialog->TextView()->toPlainText());
  QVERIFY(mime->html().contains(QStringLiteral("the look of a thing")));
}

// A homograph's number stays small and raised in every form of the copy
// that can say so, as on screen.
void CopyPrintDialogTest::aHomographNumberIsCopiedRaised() {
  // Built without Open: the dialog is never shown and Copy is called directly, so copying must not
  // depend on a visible window.
  CopyPrintDialog dialog(EntryToRichText(std::string("{bfluger}{ba2} noun")),
                         QStringLiteral("Copy or print the entry"), &m_host);
  dialog.Copy();
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  QVERIFY(mime);
  // RTF measures both in half-points, so this is 8-point text raised by 2 points.
  QVERIFY(mime->data(QStringLiteral("text/rtf")).contains("{\\fs16\\up4\\ulnone 2}"));
  QVERIFY2(
      mime->html().contains(QRegularExpression(QStringLiteral("vertical-align:super;\">2</span>"))),
      qPrintable(mime->html()));
  QTextCursor at(dialog.TextView()->document());
  // "luger" fills positions 0 to 4, so the number is the character at 5; selecting it makes
  // charFormat report its format.
  at.setPosition(5);
  at.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  QVERIFY(at.charFormat().baselineOffset() > 0);  // raised on screen too
}

void CopyPrintDialogTest::copyWithSelectionPutsThePart_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");  // selected up to the end of this text
  QTest::newRow("inside one paragraph") << "look"
                                        << "look of a";
  QTest::newRow("across paragraphs and colours") << "thing"
                                                 << "red or bl";
  // The anchor lies after the position: "or blue" starts at 45 and "noun" ends at 16.
  QTest::newRow("backwards") << "or blue"
                             << "noun";
}

void CopyPrintDialogTest::copyWithSelectionPutsThePart() {
  QFETCH(QString, from);
  QFETCH(QString, to);
  auto dialog = Open(0);
  QTextBrowser* view = dialog->TextView();
  const QString text = view->toPlainText();
  const int anchor = static_cast<int>(text.indexOf(from));
  const int position = static_cast<int>(text.indexOf(to) + to.size());
  // A missing text gives index -1, so the position would come out one less than the length of "to"
  // and fail here.
  QVERIFY(anchor >= 0 && position >= to.size());
  QTextCursor cursor(view->document());
  cursor.setPosition(anchor);
  cursor.setPosition(position, QTextCursor::KeepAnchor);
  view->setTextCursor(cursor);
  // Qt separates paragraphs in selected text with U+2029, whereas the clipboard text uses line
  // feeds.
  const QString selected = cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');

  QTest::keyClick(view, Qt::Key_C, Qt::AltModifier);
  QVERIFY(!dialog->isVisible());
  // The selection on screen is as it was.
  QCOMPARE(view->textCursor().anchor(), anchor);
  // Anchor and position are compared separately, so a backwards selection must keep its direction
  // too. The closed dialog is only hidden, so its view can still be asked.
  QCOMPARE(view->textCursor().position(), position);

  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  QCOMPARE(mime->text(), selected);
  const RtfDocument copied = ReadRtf(mime->data(QStringLiteral("text/rtf")).toStdString());
  QCOMPARE(QString::fromStdString(PlainTextUtf8(copied)), selected);
  // Slice is given ordered bounds, whichever way the selection was made. Screen positions serve
  // directly as offsets into the model, so the two texts must match character for character.
  const std::size_t start = static_cast<std::size_t>(std::min(anchor, position));
  const std::size_t end = static_cast<std::size_t>(std::max(anchor, position));
  QVERIFY(copied == Slice(dialog->Model(), start, end));
  QVERIFY(mime->html().contains(selected.section(u'\n', 0, 0)));
}

void CopyPrintDialogTest::keys() {
  auto dialog = Open(0);
  QTextBrowser* view = dialog->TextView();
  // QDialog by itself closes on Escape and may press a default button on Return or Enter. None of
  // that may happen here, whether the view or the dialog gets the key.
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(view, key);
    QTest::keyClick(dialog.get(), key);
    QVERIFY2(dialog->isVisible(), qPrintable(QKeySequence(key).toString()));
  }
  // Alt+P asks for a printer; cancelled, the dialog stays.
  int asked = 0;
  // Stands in for the print dialog; returning false means the user cancelled.
  dialog->SetPrinterChooser([&asked](QPrinter*, QWidget*) {
    ++asked;
    return false;
  });
  QTest::keyClick(view, Qt::Key_P, Qt::AltModifier);
  QCOMPARE(asked, 1);
  QVERIFY(dialog->isVisible());
  QTest::keyClick(view, Qt::Key_X, Qt::AltModifier);
  QVERIFY(!dialog->isVisible());
  QCOMPARE(dialog->result(), int(QDialog::Rejected));
  // Neither the cancelled print nor closing with Alt+X may touch the clipboard.
  QCOMPARE(m_host.ignored, 0);
}

void CopyPrintDialogTest::minimumSizeAndButtonPlacement_data() {
  QTest::addColumn<QSize>("asked");
  QTest::addColumn<QSize>("expected");
  QTest::newRow("start size") << QSize(450, 250) << QSize(450, 250);
  QTest::newRow("large") << QSize(900, 640) << QSize(900, 640);
  QTest::newRow("below the minimum") << QSize(200, 100) << QSize(445, 190);
}

void CopyPrintDialogTest::minimumSizeAndButtonPlacement() {
  QFETCH(QSize, asked);
  QFETCH(QSize, expected);
  auto dialog = Open(0);
  QCOMPARE(dialog->minimumSize(), QSize(445, 190));
  dialog->resize(asked);
  // The window system may apply a new size later, so the check retries until it matches.
  QTRY_COMPARE(dialog->size(), expected);
  const int w = expected.width(), h = expected.height();
  auto geometry = [&dialog](const char* name) {
    return dialog->findChild<QWidget*>(QString::fromLatin1(name))->geometry();
  };
  // The buttons keep their distance from the bottom right corner. At 450 by 250 they start at x
  // 330, 370 and 410, with y 215: gaps of 8 pixels, 8 left on the right and 3 below.
  QCOMPARE(geometry("copyButton"), QRect(w - 120, h - 35, 32, 32));
  QCOMPARE(geometry("printButton"), QRect(w - 80, h - 35, 32, 32));
  QCOMPARE(geometry("cancelButton"), QRect(w - 40, h - 35, 32, 32));
  QCOMPARE(geometry("hintText"), QRect(10, h - 35, 280, 34));
  // The text takes up all growth. At 450 by 250 it is 430 by 198 and ends at y 210, 5 pixels above
  // the button row.
  QCOMPARE(geometry("entryText"), QRect(10, 12, w - 20, h - 52));
}

void CopyPrintDialogTest::printsAsManyPagesAsTheEntryNeeds_data() {
  QTest::addColumn<int>("entry");
  QTest::addColumn<bool>("select");
  QTest::addColumn<int>("pages");  // 0: more than one
  QTest::newRow("short entry") << 0 << false << 1;
  QTest::newRow("long entry") << 1 << false << 0;
  // Shows that a selection limits what is printed, since the same entry in full needs several
  // pages.
  QTest::newRow("a few words of the long entry") << 1 << true << 1;
}

void CopyPrintDialogTest::printsAsManyPagesAsTheEntryNeeds() {
  QFETCH(int, entry);
  QFETCH(bool, select);
  QFETCH(int, pages);
  auto dialog = Open(entry);
  if (select) {
    QTextCursor cursor(dialog->TextView()->document());
    // Thirty characters, all within the first sense.
    cursor.setPosition(10);
    cursor.setPosition(40, QTextCursor::KeepAnchor);
    dialog->TextView()->setTextCursor(cursor);
  }
  // Entry and selection are both in the name, as in entry1-0.pdf and entry1-1.pdf, so rows never
  // read each other's file.
  const QString path = m_dir.filePath(QStringLiteral("entry%1-%2.pdf").arg(entry).arg(select));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  QVERIFY(dialog->PrintTo(&printer));
  // One-inch margins on every side.
  const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Inch);
  // The margins are read from the caller's printer, so PrintTo has to set them there; the
  // tolerance allows for rounding between units.
  for (const qreal side : {margins.left(), margins.top(), margins.right(), margins.bottom()}) {
    QVERIFY2(qAbs(side - 1.0) < 0.01, qPrintable(QString::number(side)));
  }
  const int count = PdfPageCount(path);
  if (pages == 0) {
    QVERIFY2(count > 1, qPrintable(QString::number(count)));
  } else {
    QCOMPARE(count, pages);
  }
}

void CopyPrintDialogTest::printCommandPrintsThroughTheChosenPrinter() {
  auto dialog = Open(1);
  const QString path = m_dir.filePath(QStringLiteral("chosen.pdf"));
  // The chooser may reconfigure the printer it is given, and the dialog must print with those
  // settings once it returns true.
  dialog->SetPrinterChooser([&path](QPrinter* printer, QWidget*) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return true;
  });
  QTest::keyClick(dialog->TextView(), Qt::Key_P, Qt::AltModifier);
  QVERIFY(!dialog->isVisible());
  QVERIFY(PdfPageCount(path) > 1);
  QVERIFY(m_host.messages.isEmpty());
}

void CopyPrintDialogTest::failedPrintWarnsAndCloses() {
  auto dialog = Open(0);
  dialog->SetPrinterChooser([this](QPrinter* printer, QWidget*) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF can't be created and printing fails without a real
    // printer.
    printer->setOutputFileName(m_dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
    return true;
  });
  dialog->Print();
  QCOMPARE(m_host.messages,
           QStringList{QStringLiteral("There was a general printing error. Please check printer is "
                                      "working properly, connected, on line etc.")});
  QCOMPARE(m_host.warnings, QList<bool>{true});
  QVERIFY(!dialog->isVisible());
}

// Every printed page: the headword at its head, "page N of M" at its foot;
// the document (and a PDF's file) is named after the headword.
void CopyPrintDialogTest::printedPagesCarryTheHeadwordAndTheirNumber() {
  if (!HavePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
  auto dialog = Open(1);
  dialog->SetHeadword(QStringLiteral("run"));
  const QString path = m_dir.filePath(QStringLiteral("headed.pdf"));
  QString docName;
  dialog->SetPrinterChooser([&](QPrinter* printer, QWidget*) {
    // Read before the chooser returns, so the dialog must have named the document before it asks
    // for a printer.
    docName = printer->docName();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return true;
  });
  dialog->Print();
  QCOMPARE(docName, QStringLiteral("run"));
  const QList<QStringList> pages = PdfPages(path);
  QVERIFY2(pages.size() > 1, qPrintable(QString::number(pages.size())));
  for (int i = 0; i < pages.size(); ++i) {
    // The first line can be taken unchecked, because PdfPages leaves out pages without text.
    QCOMPARE(pages[i].first(), QStringLiteral("run"));
    QCOMPARE(pages[i].last(), QStringLiteral("page %1 of %2").arg(i + 1).arg(pages.size()));
  }
}

// Whatever the length of the text before it, a section heading is never the
// last line of a page: it goes to the next page with its text.
void CopyPrintDialogTest::aSectionHeadingIsNeverTheLastLineOfAPage() {
  if (!HavePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
  int headingsOnTop = 0;
  // Each step adds one short sense, moving the heading down little by little, so that over the 36
  // lengths it meets the foot of a page at least once.
  for (int senses = 40; senses <= 75; ++senses) {
    std::string text = "{bfword}\n{cgnoun}";
    for (int i = 1; i <= senses; ++i)
      text += "{ci#" + std::to_string(i) + "#sense " + std::to_string(i) + "}";
    text += "{dfa note on the usage of the word}";
    CopyPrintDialog dialog(EntryToRichText(text), QStringLiteral("Copy or print the entry"),
                           &m_host);
    dialog.SetHeadword(QStringLiteral("word"));
    const QString path = m_dir.filePath(QStringLiteral("heading%1.pdf").arg(senses));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QVERIFY(dialog.PrintTo(&printer));
    const QList<QStringList> pages = PdfPages(path);
    QVERIFY(!pages.isEmpty());
    for (int i = 0; i < pages.size(); ++i) {
      const QStringList& lines = pages[i];
      // Header, at least one line of text and footer; this also keeps the indexes below in range.
      QVERIFY(lines.size() >= 3);
      // The line above the footer.
      QVERIFY2(lines[lines.size() - 2] != QStringLiteral("USAGE"),
               qPrintable(QStringLiteral("%1 senses, page %2").arg(senses).arg(i + 1)));
      if (i > 0 && lines[1] == QStringLiteral("USAGE")) ++headingsOnTop;
    }
  }
  // Some length put the heading at a page's foot, and it moved to the next.
  QVERIFY(headingsOnTop > 0);
}

void CopyPrintDialogTest::clickOnAWebAddressShowsIt() {
  auto dialog = Open(0);
  QTextBrowser* view = dialog->TextView();
  const int at = static_cast<int>(view->toPlainText().indexOf(QStringLiteral("example")));
  QTextCursor cursor(view->document());
  cursor.setPosition(at);
  view->ensureCursorVisible();
  // The cursor's rectangle is a thin bar at the left edge of the character; two pixels to the
  // right lies on the letter itself. It is in viewport coordinates, which is why the click goes to
  // the viewport.
  const QPoint point = view->cursorRect(cursor).center() + QPoint(2, 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  QCOMPARE(m_host.messages,
           QStringList{QStringLiteral("You have clicked on: www.example.org/colour")});
  QCOMPARE(m_host.warnings, QList<bool>{false});
  // A click on plain text shows nothing.
  cursor.setPosition(static_cast<int>(view->toPlainText().indexOf(QStringLiteral("look"))));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view->cursorRect(cursor).center() + QPoint(2, 0));
  // Still only the message from the first click.
  QCOMPARE(m_host.messages.size(), 1);
  QVERIFY(dialog->isVisible());
}

// Supplies a main function with a QApplication. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(CopyPrintDialogTest)
#include "CopyPrintDialogTest.moc"

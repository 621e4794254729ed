/*
 * Shows rich text in a modal dialog and copies or prints the selected part, or the whole when
 * nothing is selected. The text is parsed once into a model, and both the screen document and the
 * printed pages are filled from it, so cursor positions on screen serve directly as cut positions
 * in the model. Buttons and Alt keys meet in one command switch; the keys are caught by a filter
 * on the application that is in place only while the dialog is shown. Printing goes through a
 * table of functions fetched on demand, which calls back here to lay out the pages and to keep
 * section headings off page feet.
 */
#include "presentation/widgets/CopyPrintDialog.h"

#include "presentation/PrintLayout.h"
#include "presentation/RtfReader.h"
#include "presentation/RtfWriter.h"
#include "presentation/glyphs/QtColour.h"
#include "presentation/widgets/CopyPrintHost.h"
#include "presentation/widgets/ProgramModule.h"
#include "presentation/widgets/RichTextClipboard.h"
#include "presentation/widgets/RtfTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace lexvra {
namespace {

const char kHintMessage[] =
    "To copy or print part of the entry, select the text you want before pressing the Copy or "
    "Print button.";
const char kLinkMessage[] = "You have clicked on: ";
const char kPrintError[] =
    "There was a general printing error. Please check printer is working properly, connected, on "
    "line etc.";
constexpr int kStartWidth = 450, kStartHeight = 250;
// The document's units are pixels at 96 to the inch.
constexpr double kDocumentDpi = 96.0;

}  // namespace

CopyPrintDialog::CopyPrintDialog(const std::string& rtf, const QString& caption,
                                 CopyPrintHost* host, QWidget* parent)
    : QDialog(parent), m_rtf(rtf), m_model(ReadRtf(rtf)), m_host(host) {
  setObjectName(QStringLiteral("copyPrintDialog"));
  setWindowTitle(caption);
  setModal(true);
  setSizeGripEnabled(false);
  setMinimumSize(kMinimumWidth, kMinimumHeight);

  setAutoFillBackground(true);

  m_shown = new QTextDocument(this);
  m_shown->setDocumentMargin(10);

  m_text = new QTextBrowser(this);
  m_text->setObjectName(QStringLiteral("entryText"));
  m_text->setDocument(m_shown);
  // Link handling is off in the browser because eventFilter answers link clicks itself, from the
  // viewport's mouse presses.
  m_text->setOpenLinks(false);
  m_text->setOpenExternalLinks(false);
  m_text->setUndoRedoEnabled(false);
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_text->viewport()->installEventFilter(this);

  m_hint = new QLabel(QString::fromLatin1(kHintMessage), this);
  m_hint->setObjectName(QStringLiteral("hintText"));
  m_hint->setWordWrap(true);
  // Small enough for the hint to fit its 34 pixels in two lines.
  QFont hintFont = m_hint->font();
  hintFont.setPixelSize(11);
  m_hint->setFont(hintFont);
  // This also fills m_shown for the first time, so it must come after the document, the browser
  // and the hint label exist.
  SetColours(*m_colours);

  m_copy = AddButton(kCopy, "copyButton", tr("Copy"));
  m_print = AddButton(kPrint, "printButton", tr("Print"));
  m_cancel = AddButton(kCancel, "cancelButton", tr("Cancel"));

  resize(kStartWidth, kStartHeight);
  LayOut();
  // The caret at the start, nothing selected.
  m_text->moveCursor(QTextCursor::Start);
  m_text->setFocus();
}

void CopyPrintDialog::SetColours(const Palette& colours) {
  m_colours = &colours;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(colours.dialogPaper));
  setPalette(palette);
  QPalette textPalette = m_text->palette();
  textPalette.setColor(QPalette::Base, ToQColor(colours.dialogTextPaper));
  textPalette.setColor(QPalette::Text, ToQColor(colours.ink[0]));
  m_text->setPalette(textPalette);
  QPalette hintPalette = m_hint->palette();
  hintPalette.setColor(QPalette::WindowText, ToQColor(colours.dialogHint));
  hintPalette.setColor(QPalette::Window, ToQColor(colours.dialogPaper));
  m_hint->setPalette(hintPalette);
  // The same text in the palette's inks: positions in it are positions in
  // the entry as written, so the selection keeps its place.
  const QTextCursor cursor = m_text->textCursor();
  // Both ends are read before the refill replaces the document's content. Setting the anchor first
  // and then the position with KeepAnchor also keeps the direction: a selection dragged back from
  // 12 to 5 returns with its caret at 5.
  const int anchor = cursor.anchor(), position = cursor.position();
  FillTextDocument(m_model, m_shown, colours);
  QTextCursor restored(m_shown);
  restored.setPosition(anchor);
  restored.setPosition(position, QTextCursor::KeepAnchor);
  m_text->setTextCursor(restored);
}

// A dialog destroyed while still shown doesn't reach this class's hideEvent, since the base
// destructor no longer calls overrides, so the application filter is taken off here.
CopyPrintDialog::~CopyPrintDialog() {
  if (m_filtering) qApp->removeEventFilter(this);
}

// Uses the host's button when there is one, else a plain button, which is the only case where text
// is used. The id is captured by value, so a click runs the same command as its Alt key.
QPushButton* CopyPrintDialog::AddButton(int id, const char* name, const QString& text) {
  QPushButton* button = m_host ? m_host->MakeButton(id, this) : nullptr;
  if (button == nullptr) button = new QPushButton(text, this);
  button->setParent(this);
  button->setObjectName(QString::fromLatin1(name));
  // Enter acts in the focused control, never as a default button.
  button->setAutoDefault(false);
  button->setDefault(false);
  connect(button, &QPushButton::clicked, this, [this, id] { RunCommand(id); });
  return button;
}

// Everything hangs from the bottom and right edges. At 450 by 250 the text covers y 12 to 210, the
// buttons start at y 215 and x 330, 370 and 410, and the hint ends at x 290. Below a width of 410
// the Copy button would run into the hint.
void CopyPrintDialog::LayOut() {
  const int w = width(), h = height();
  m_copy->setGeometry(w - 120, h - 35, 32, 32);
  m_print->setGeometry(w - 80, h - 35, 32, 32);
  m_cancel->setGeometry(w - 40, h - 35, 32, 32);
  m_hint->setGeometry(10, h - 35, 280, 34);
  m_text->setGeometry(10, 12, w - 20, h - 52);
}

void CopyPrintDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
  m_text->viewport()->update();
}

void CopyPrintDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_filtering) {
    qApp->installEventFilter(this);
    m_filtering = true;
  }
}

void CopyPrintDialog::hideEvent(QHideEvent* event) {
  if (m_filtering) {
    qApp->removeEventFilter(this);
    m_filtering = false;
  }
  QDialog::hideEvent(event);
}

// Returns the command for Alt+C, Alt+P or Alt+X, or 0 for no command. Other modifiers such as the
// keypad flag are masked out first; Alt together with Shift, Control or Meta doesn't match.
int CopyPrintDialog::AcceleratorCommand(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                           Qt::AltModifier | Qt::MetaModifier);
  if (mods != Qt::AltModifier) return 0;
  switch (event->key()) {
    case Qt::Key_C:
      return kCopy;
    case Qt::Key_P:
      return kPrint;
    case Qt::Key_X:
      return kCancel;
    default:
      return 0;
  }
}

bool CopyPrintDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == m_text->viewport()) {
    if (type == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QString href = mouse->button() == Qt::LeftButton
                               ? m_text->anchorAt(mouse->position().toPoint())
                               : QString();
      if (!href.isEmpty()) {
        // The browser never receives this press, so the release that follows is withheld too. The
        // flag is set before the message is shown because events can arrive while it is up.
        m_swallowRelease = true;
        if (m_host) m_host->ShowMessage(this, QString::fromLatin1(kLinkMessage) + href, false);
        return true;
      }
    } else if (type == QEvent::MouseButtonRelease && m_swallowRelease) {
      m_swallowRelease = false;
      return true;
    }
  }
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
    return QDialog::eventFilter(watched, event);
  }
  // An application filter sees the events of every object, including window handles that are not
  // widgets; those fail the cast and pass through.
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys of this window only, and none while a box or the print dialog runs
  // over it.
  if (!widget || widget->window() != this ||
      (QApplication::activeModalWidget() && QApplication::activeModalWidget() != this)) {
    return QDialog::eventFilter(watched, event);
  }
  const int id = AcceleratorCommand(static_cast<QKeyEvent*>(event));
  if (id == 0) return QDialog::eventFilter(watched, event);
  // Accepting the ShortcutOverride makes Qt deliver the key as an ordinary KeyPress instead of a
  // shortcut. The command runs on the KeyPress alone, so one keystroke runs it once.
  event->accept();
  if (type == QEvent::KeyPress) RunCommand(id);
  return true;
}

void CopyPrintDialog::keyPressEvent(QKeyEvent* event) {
  // Escape and Enter belong to the focused control; they never close the
  // dialog or press a button.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void CopyPrintDialog::RunCommand(int id) {
  switch (id) {
    case kCopy:
      Copy();
      break;
    case kPrint:
      Print();
      break;
    case kCancel:
      reject();
      break;
    default:
      break;
  }
}

// The host is told before the clipboard is touched, as the change may be signalled during the
// call. With no selection the original RTF goes out unchanged; a part has to be written anew from
// the model.
void CopyPrintDialog::Copy() {
  if (m_host) m_host->IgnoreNextClipboardChange();
  // The on-screen selection is only read, so it stays as it is.
  const QTextCursor selection = m_text->textCursor();
  if (selection.hasSelection()) {
    // selectionStart and selectionEnd are in ascending order whichever way the user dragged, so 12
    // back to 5 still cuts from 5 to 12.
    const RtfDocument part = Slice(m_model, static_cast<std::size_t>(selection.selectionStart()),
                                   static_cast<std::size_t>(selection.selectionEnd()));
    PutRichTextOnClipboard(WriteRtf(part), part);
  } else {
    PutRichTextOnClipboard(m_rtf, m_model);
  }
  accept();
}

void CopyPrintDialog::Print() {
  // Qt Print Support comes in now.
  const PrintFunctions* printing = LoadPrintFunctions();
  // Starting from Failed means that a print module that can't be loaded is reported like a
  // printing error. After a failure the dialog closes as it does after success; only a cancel
  // keeps it open.
  PrintOutcome outcome = PrintOutcome::Failed;
  if (printing) {
    // The headword names the job, and the file when it is saved as PDF.
    const QString docName = QString::fromStdString(PrintDocumentName(m_headword.toStdString()));
    outcome = printing->choosePrinterAndPrint(
        this, docName, m_chooser, [this](QPrinter* printer) { return PrintTo(printer); });
  }
  if (outcome == PrintOutcome::Cancelled) return;  // the dialog stays open
  if (outcome == PrintOutcome::Failed && m_host)
    m_host->ShowMessage(this, QString::fromLatin1(kPrintError), true);
  accept();
}

// Called back with the chosen printer while Print waits for the outcome; false means that nothing
// could be printed.
bool CopyPrintDialog::PrintTo(QPrinter* printer) {
  const PrintFunctions* printing = LoadPrintFunctions();
  if (!printing) return false;
  // The selection, or the whole text, laid out afresh from the entry as
  // written: one block for each paragraph, so that the paragraphs tell which
  // blocks are section headings.
  const QTextCursor selection = m_text->textCursor();
  const RtfDocument doc = selection.hasSelection()
                              ? Slice(m_model, static_cast<std::size_t>(selection.selectionStart()),
                                      static_cast<std::size_t>(selection.selectionEnd()))
                              : m_model;
  QTextDocument pages;
  pages.setDocumentMargin(0);
  // The dialog's current palette is not passed on, so a screen colour scheme chosen through
  // SetColours doesn't carry over to the paper.
  FillTextDocument(doc, &pages);
  PageDecor decor;
  decor.header = m_headword;
  decor.footer = [](int page, int count) {
    return QString::fromStdString(PageFooter(page, count));
  };
  // The callback holds doc by reference, so decor must not be used after this function returns.
  decor.breakPages = [&doc](QTextDocument* laidOut) { KeepHeadingsWithTheirText(doc, laidOut); };
  return printing->printPages(printer, &pages, kDocumentDpi, decor);
}

// Returns null when the getter can't be found; both callers check for that.
const PrintFunctions* LoadPrintFunctions() {
  auto get =
      reinterpret_cast<PrintFunctionsGetter>(ModuleSymbol(kPrintModule, kPrintFunctionsSymbol));
  return get ? get() : nullptr;
}

// Works on a document already split into pages: finds the page of each line, then puts a page
// break before each heading that would be left at a foot. Block number n of pages must come from
// paragraph n of doc, or the wrong blocks count as headings.
void CopyPrintDialog::KeepHeadingsWithTheirText(const RtfDocument& doc, QTextDocument* pages) {
  const qreal pageHeight = pages->pageSize().height();
  // A document without a page size has no page feet, and the division below needs a positive
  // height.
  if (pageHeight <= 0) return;
  // Each move can push later lines to other pages: the layout is read again
  // until no heading is left at a page's foot (a few rounds at most).
  for (int round = 0; round < 16; ++round) {
    std::vector<PrintedLine> lines;
    std::vector<QTextBlock> lineBlocks;
    int index = 0;
    for (QTextBlock block = pages->begin(); block.isValid(); block = block.next(), ++index) {
      const qreal top = pages->documentLayout()->blockBoundingRect(block).top();
      const bool heading = index < int(doc.paragraphs.size()) &&
                           IsSectionHeading(doc.paragraphs[std::size_t(index)]);
      const QTextLayout* layout = block.layout();
      for (int k = 0; layout && k < layout->lineCount(); ++k) {
        const qreal y = top + layout->lineAt(k).y();
        // Lines pushed to a new page start exactly at its top.
        lines.push_back({int((y + 0.01) / pageHeight), heading && k == 0});
        // Kept in step with lines, so an index into one finds the block in the other.
        lineBlocks.push_back(block);
      }
    }
    const std::vector<std::size_t> moved = HeadingsAtPageFoot(lines);
    if (moved.empty()) return;
    for (const std::size_t line : moved) {
      // Starting from the block's own format keeps its margins and alignment; only the break
      // policy changes. The text stays the same, so blocks and paragraphs still match in the next
      // round.
      QTextBlockFormat format = lineBlocks[line].blockFormat();
      format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      QTextCursor(lineBlocks[line]).setBlockFormat(format);
    }
  }
}

}  // namespace lexvra

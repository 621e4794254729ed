#include "presentation/widgets/CopyPrintDialog.h"

#include "presentation/PrintLayout.h"
#include "presentation/RtfReader.h"
#include "presentation/RtfWriter.h"
#include "presentation/widgets/CopyPrintHost.h"
#include "presentation/widgets/RichTextClipboard.h"
#include "presentation/widgets/RtfTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace lexvra {
namespace {

const QColor kBackground(0, 0, 104);
const QColor kHintText(255, 255, 192);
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

  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);
  setAutoFillBackground(true);

  m_document = new QTextDocument(this);
  m_document->setDocumentMargin(10);
  FillTextDocument(m_model, m_document);

  m_text = new QTextBrowser(this);
  m_text->setObjectName(QStringLiteral("entryText"));
  m_text->setDocument(m_document);
  m_text->setOpenLinks(false);
  m_text->setOpenExternalLinks(false);
  m_text->setUndoRedoEnabled(false);
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette textPalette = m_text->palette();
  textPalette.setColor(QPalette::Base, Qt::white);
  textPalette.setColor(QPalette::Text, Qt::black);
  m_text->setPalette(textPalette);
  m_text->viewport()->installEventFilter(this);

  m_hint = new QLabel(QString::fromLatin1(kHintMessage), this);
  m_hint->setObjectName(QStringLiteral("hintText"));
  m_hint->setWordWrap(true);
  // Small enough for the hint to fit its 34 pixels in two lines.
  QFont hintFont = m_hint->font();
  hintFont.setPixelSize(11);
  m_hint->setFont(hintFont);
  QPalette hintPalette = m_hint->palette();
  hintPalette.setColor(QPalette::WindowText, kHintText);
  hintPalette.setColor(QPalette::Window, kBackground);
  m_hint->setPalette(hintPalette);

  m_copy = AddButton(kCopy, "copyButton", tr("Copy"));
  m_print = AddButton(kPrint, "printButton", tr("Print"));
  m_cancel = AddButton(kCancel, "cancelButton", tr("Cancel"));

  resize(kStartWidth, kStartHeight);
  LayOut();
  // The caret at the start, nothing selected.
  m_text->moveCursor(QTextCursor::Start);
  m_text->setFocus();
}

CopyPrintDialog::~CopyPrintDialog() {
  if (m_filtering) qApp->removeEventFilter(this);
}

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
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys of this window only, and none while a box or the print dialog runs
  // over it.
  if (!widget || widget->window() != this ||
      (QApplication::activeModalWidget() && QApplication::activeModalWidget() != this)) {
    return QDialog::eventFilter(watched, event);
  }
  const int id = AcceleratorCommand(static_cast<QKeyEvent*>(event));
  if (id == 0) return QDialog::eventFilter(watched, event);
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

void CopyPrintDialog::Copy() {
  if (m_host) m_host->IgnoreNextClipboardChange();
  // The on-screen selection is only read, so it stays as it is.
  const QTextCursor selection = m_text->textCursor();
  if (selection.hasSelection()) {
    const RtfDocument part = Slice(m_model, static_cast<std::size_t>(selection.selectionStart()),
                                   static_cast<std::size_t>(selection.selectionEnd()));
    PutRichTextOnClipboard(WriteRtf(part), part);
  } else {
    PutRichTextOnClipboard(m_rtf, m_model);
  }
  accept();
}

bool CopyPrintDialog::ChoosePrinter(QPrinter* printer) {
  if (m_chooser) return m_chooser(printer, this);
  QPrintDialog dialog(printer, this);
  dialog.setObjectName(QStringLiteral("printDialog"));
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);
  return dialog.exec() == QDialog::Accepted;
}

void CopyPrintDialog::Print() {
  QPrinter printer(QPrinter::HighResolution);
  // The headword names the job, and the file when it is saved as PDF.
  printer.setDocName(QString::fromStdString(PrintDocumentName(m_headword.toStdString())));
  if (!ChoosePrinter(&printer)) return;  // cancelled: the dialog stays open
  if (!PrintTo(&printer) && m_host)
    m_host->ShowMessage(this, QString::fromLatin1(kPrintError), true);
  accept();
}

bool CopyPrintDialog::PrintTo(QPrinter* printer) {
  printer->setFullPage(false);
  printer->setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);

  // The selection, or the whole text, laid out afresh from the model: one
  // block for each paragraph, so that the paragraphs tell which blocks are
  // section headings.
  const QTextCursor selection = m_text->textCursor();
  const RtfDocument doc = selection.hasSelection()
                              ? Slice(m_model, static_cast<std::size_t>(selection.selectionStart()),
                                      static_cast<std::size_t>(selection.selectionEnd()))
                              : m_model;
  QTextDocument pages;
  pages.setDocumentMargin(0);
  FillTextDocument(doc, &pages);

  // The printable area less a band at the top for the headword and one at
  // the foot for the page number; the text's units are pixels at 96 to the
  // inch.
  const QRectF area = printer->pageLayout().paintRectPixels(printer->resolution());
  if (area.width() < 1 || area.height() < 1) return false;
  QFont bandFont(QStringLiteral("Arial"));
  bandFont.setPointSizeF(8);
  const qreal band = QFontMetricsF(bandFont, printer).height() * 2;
  const QRectF body = area.adjusted(0, band, 0, -band);
  if (body.height() < 1) return false;
  const double scale = printer->resolution() / kDocumentDpi;
  const QSizeF page(body.width() / scale, body.height() / scale);
  pages.setPageSize(page);
  KeepHeadingsWithTheirText(doc, &pages, page.height());

  QPainter painter;
  if (!painter.begin(printer)) return false;
  const int count = pages.pageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !printer->newPage()) break;
    painter.setFont(bandFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), band * 0.75),
                     Qt::AlignLeft | Qt::AlignTop, m_headword);
    painter.drawText(QRectF(area.left(), area.bottom() - band * 0.75, area.width(), band * 0.75),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QString::fromStdString(PageFooter(i + 1, count)));
    painter.save();
    painter.translate(body.topLeft());
    painter.scale(scale, scale);
    painter.translate(0, -i * page.height());
    const QRectF shown(QPointF(0, i * page.height()), page);
    painter.setClipRect(shown);
    // The layout draws every line that touches its clip, and a line moved to
    // the next page starts exactly at this one's foot: the clip for the
    // layout stops short of both edges, so that each line is drawn on its
    // own page alone (the PDF holds no hidden copy of it).
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    pages.documentLayout()->draw(&painter, context);
    painter.restore();
  }
  painter.end();
  return printer->printerState() != QPrinter::Error;
}

void CopyPrintDialog::KeepHeadingsWithTheirText(const RtfDocument& doc, QTextDocument* pages,
                                                qreal pageHeight) {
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
        lineBlocks.push_back(block);
      }
    }
    const std::vector<std::size_t> moved = HeadingsAtPageFoot(lines);
    if (moved.empty()) return;
    for (const std::size_t line : moved) {
      QTextBlockFormat format = lineBlocks[line].blockFormat();
      format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      QTextCursor(lineBlocks[line]).setBlockFormat(format);
    }
  }
}

}  // namespace lexvra

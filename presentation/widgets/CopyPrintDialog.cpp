#include "presentation/widgets/CopyPrintDialog.h"

#include "presentation/RtfReader.h"
#include "presentation/RtfWriter.h"
#include "presentation/widgets/CopyPrintHost.h"
#include "presentation/widgets/ProgramModule.h"
#include "presentation/widgets/RtfTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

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
  QTextCursor range(m_document);
  std::string rtf;
  if (selection.hasSelection()) {
    range.setPosition(selection.selectionStart());
    range.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
    rtf = WriteRtf(Slice(m_model, static_cast<std::size_t>(selection.selectionStart()),
                         static_cast<std::size_t>(selection.selectionEnd())));
  } else {
    range.select(QTextCursor::Document);
    rtf = m_rtf;
  }
  const QTextDocumentFragment fragment = range.selection();
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(rtf));
  mime->setHtml(fragment.toHtml());
  mime->setText(fragment.toPlainText());
  QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
  accept();
}

void CopyPrintDialog::Print() {
  // Qt Print Support comes in now.
  const PrintFunctions* printing = LoadPrintFunctions();
  PrintOutcome outcome = PrintOutcome::Failed;
  if (printing) {
    outcome =
        printing->choosePrinterAndPrint(this, QStringLiteral("LEXVR"), m_chooser,
                                        [this](QPrinter* printer) { return PrintTo(printer); });
  }
  if (outcome == PrintOutcome::Cancelled) return;  // the dialog stays open
  if (outcome == PrintOutcome::Failed && m_host)
    m_host->ShowMessage(this, QString::fromLatin1(kPrintError), true);
  accept();
}

bool CopyPrintDialog::PrintTo(QPrinter* printer) {
  const PrintFunctions* printing = LoadPrintFunctions();
  if (!printing) return false;
  // A copy of the selection, or of the whole text, to be laid out on pages
  // of the printable area.
  std::unique_ptr<QTextDocument> pages;
  const QTextCursor selection = m_text->textCursor();
  if (selection.hasSelection()) {
    pages = std::make_unique<QTextDocument>();
    QTextCursor(pages.get()).insertFragment(selection.selection());
  } else {
    pages.reset(m_document->clone());
  }
  pages->setDocumentMargin(0);
  return printing->printPages(printer, pages.get(), kDocumentDpi);
}

const PrintFunctions* LoadPrintFunctions() {
  auto get =
      reinterpret_cast<PrintFunctionsGetter>(ModuleSymbol(kPrintModule, kPrintFunctionsSymbol));
  return get ? get() : nullptr;
}

}  // namespace lexvra

#include "presentation/widgets/CHeadView2.h"

#include "engine/DictionaryFile.h"
#include "presentation/ClickMap.h"
#include "presentation/Diagnostics.h"
#include "presentation/DisplayText.h"
#include "presentation/Layout.h"
#include "presentation/glyphs/EntryPainter.h"
#include "presentation/glyphs/GlyphSets.h"
#include "presentation/widgets/EntryPaneHost.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace lexvra {
namespace {

// The entry is laid out this much narrower than the pane.
constexpr int kLayoutMargin = 20;
// A resize to this width or less does not lay the entry out again.
constexpr int kMinReloadWidth = 80;
// One wheel notch.
constexpr int kWheelNotch = 120;

}  // namespace

CHeadView2::CHeadView2(DictionaryFile* dict, EntryPaneHost* host, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_dict(dict),
      m_host(host),
      m_background(ToQColor(kPaneBackground)) {
  setObjectName(QStringLiteral("entryPane"));
  viewport()->setObjectName(QStringLiteral("entryPaneViewport"));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setMinimumSize(150, 150);
  setFocusPolicy(Qt::ClickFocus);
  // The paint covers every pixel: nothing is erased first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setRange(0, 1);
  verticalScrollBar()->setSingleStep(1);
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
          &CHeadView2::ScrollBarAction);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
    // Programmatic moves of the bar (other than our own) follow as well.
    if (!m_syncingBar && value != m_topLine) SetTopLine(value);
  });
}

CHeadView2::~CHeadView2() = default;

int CHeadView2::LineHeight() const {
  return MetricsOf(m_textSize).lineHeight;
}

int CHeadView2::VisibleLines() const {
  return viewport()->height() / LineHeight();
}

int32_t CHeadView2::EntryCount() const {
  int32_t count = 0;
  if (!m_dict || m_dict->GetEntryCount(&count) != DictStatus::Ok) return 0;
  return count;
}

void CHeadView2::SetTextSize(bool large) {
  m_textSize = large ? TextSize::Large : TextSize::Normal;
}

void CHeadView2::SetSearchBox(QLineEdit* searchBox) {
  m_searchBox = searchBox;
}

void CHeadView2::SetActiveView(bool active) {
  const QColor colour = ToQColor(active ? kPaneBackground : kPaneBackgroundInactive);
  const bool changed = active != m_active;
  m_active = active;
  m_background = colour;
  if (changed) viewport()->repaint();
}

int CHeadView2::LoadEntry(int32_t entry, bool markHits) {
  m_markHits = markHits;
  if (entry != m_diagnosedEntry) {
    m_shownDiagnostics.clear();
    m_diagnosedEntry = entry;
    ShowDamagedNote(false);
  }
  const int width = viewport()->width();

  DiagnosticList diagnostics;
  bool shown = false;
  if (m_dict && m_dict->IsOpen() && entry >= 0) {
    char* text = m_dict->EntryTextBuffer();
    uint16_t length = 0;
    DictStatus status = m_dict->GetEntryText(text, entry, EntryForm::Full, &length);
    if (status == DictStatus::Ok && markHits) {
      // A marked text too long for the buffer comes back unmarked (7); any
      // other failure leaves the buffer in doubt.
      const DictStatus marked = m_dict->MarkHits(text, &length, entry);
      if (marked != DictStatus::Ok && marked != DictStatus::LimitExceeded) status = marked;
    }
    m_dict->InvalidateBlockCache();
    if (status == DictStatus::Ok) {
      m_display = ToDisplayText(text, length, &diagnostics);
      shown = true;
    }
  }

  m_firstHitLine = 0;
  if (shown) {
    m_lineCount = LayoutEntry(m_display, width - kLayoutMargin, m_textSize, kMaxEntryLines,
                              &m_lines, &m_firstHitLine, &diagnostics);
    m_currentEntry = entry;
  } else {
    m_display.clear();
    m_lines.clear();
    m_lineCount = 0;
    m_currentEntry = -1;
  }

  // Bring the first hit into view with one line of context above it, when
  // it would be off the first page.
  const int visible = VisibleLines();
  if (markHits && m_firstHitLine > 0 && m_firstHitLine >= visible) {
    m_topLine = m_firstHitLine - 1;
  } else {
    m_topLine = 0;
  }
  SyncScrollBar();
  viewport()->update();
  TakeDiagnostics(diagnostics);
  QueueDiagnostics();
  return m_lineCount;
}

void CHeadView2::SetTopLine(int line) {
  const int last = std::max(0, m_lineCount - 1);
  line = std::clamp(line, 0, last);
  if (line == m_topLine) {
    SyncScrollBar();
    return;
  }
  m_topLine = line;
  SyncScrollBar();
  viewport()->update();
}

void CHeadView2::SyncScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  m_syncingBar = true;
  bar->setRange(0, std::max(1, m_lineCount - 1));
  bar->setPageStep(std::max(1, VisibleLines() - 1));
  bar->setValue(m_lineCount < 2 ? 0 : std::min(m_topLine, m_lineCount));
  m_syncingBar = false;
}

void CHeadView2::ScrollBarAction(int action) {
  if (action == QAbstractSlider::SliderNoAction) return;
  const int last = std::max(0, m_lineCount - 1);
  // The bar has already worked out its new position with the same steps;
  // the pane keeps it within its lines.
  const int position = verticalScrollBar()->sliderPosition();
  int line = m_topLine;
  switch (action) {
    case QAbstractSlider::SliderToMinimum:
      line = 0;
      break;
    case QAbstractSlider::SliderToMaximum:
      line = last;
      break;
    default:
      line = position;
      break;
  }
  line = std::clamp(line, 0, last);
  if (line != m_topLine) {
    m_topLine = line;
    viewport()->update();
  }
  // The bar itself settles on the pane's line when the event is over.
  QTimer::singleShot(0, this, [this] { SyncScrollBar(); });
  FocusSearchBox();
}

void CHeadView2::FocusSearchBox() {
  if (m_searchBox) m_searchBox->setFocus(Qt::OtherFocusReason);
}

void CHeadView2::OnKeyDown(int key) {
  const int last = std::max(0, m_lineCount - 1);
  const int page = VisibleLines() - 1;
  switch (key) {
    case Qt::Key_Up:
      SetTopLine(m_topLine - 1);
      break;
    case Qt::Key_Down:
      SetTopLine(std::min(m_topLine + 1, last));
      break;
    case Qt::Key_PageUp:
      SetTopLine(m_topLine - page);
      break;
    case Qt::Key_PageDown:
      SetTopLine(std::min(m_topLine + page, last));
      break;
    case Qt::Key_Home:
      SetTopLine(0);
      break;
    case Qt::Key_End:
      SetTopLine(last);
      break;
    case Qt::Key_Backspace:
      if (m_searchBox && !m_searchBox->text().isEmpty()) {
        m_searchBox->setText(m_searchBox->text().chopped(1));
        m_searchBox->end(false);
        FocusSearchBox();
      }
      break;
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      if (m_searchBox) {
        m_searchBox->clear();
        FocusSearchBox();
      }
      break;
    default:
      break;
  }
}

void CHeadView2::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      OnKeyDown(event->key());
      event->accept();
      return;
    default:
      break;
  }
  // A typed letter goes to the search box, which reacts as to typing.
  const QString text = event->text();
  if (text.size() == 1 && text[0].unicode() < 128 && text[0].isLetter()) {
    if (m_searchBox) {
      if (m_searchBox->text().size() < kMaxTypedLength) {
        m_searchBox->setText(m_searchBox->text() + text.toLower());
      }
      m_searchBox->end(false);
      FocusSearchBox();
    }
    event->accept();
    return;
  }
  event->ignore();
}

void CHeadView2::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  if (viewport()->rect().contains(pos)) {
    const int line = m_topLine + pos.y() / LineHeight();
    if (line < m_lineCount) ClickEntry(pos.x(), line);
  }
  event->accept();
  FocusSearchBox();
}

void CHeadView2::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void CHeadView2::ClickEntry(int x, int line) {
  const ClickOutcome outcome =
      ResolveClick(m_display.data(), m_display.size(), m_lines, static_cast<std::size_t>(line),
                   m_textSize, x, EntryCount());
  // The host may show another entry from here on: nothing below reads the
  // pane's text again.
  switch (outcome.action) {
    case ClickAction::PlaySound:
      if (m_host) m_host->PlayPronunciation(outcome.number);
      break;
    case ClickAction::ShowEntry:
      if (m_host) m_host->CrossReferenceClicked(outcome.number);
      break;
    case ClickAction::LookUpWord:
      if (m_host) m_host->WordClicked(outcome.word);
      break;
    case ClickAction::None:
      break;
  }
}

void CHeadView2::wheelEvent(QWheelEvent* event) {
  // One line per notch; small steps of a touchpad add up to notches.
  m_wheelRemainder += event->angleDelta().y();
  while (m_wheelRemainder >= kWheelNotch) {
    m_wheelRemainder -= kWheelNotch;
    SetTopLine(m_topLine - 1);
  }
  while (m_wheelRemainder <= -kWheelNotch) {
    m_wheelRemainder += kWheelNotch;
    SetTopLine(m_topLine + 1);
  }
  event->accept();
}

void CHeadView2::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

bool CHeadView2::viewportEvent(QEvent* event) {
  // Wheel turns are the pane's own, one line at a time, not the scroll
  // area's pixel scrolling.
  if (event->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void CHeadView2::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (m_damagedNote) ShowDamagedNote(m_damagedNote->isVisible());
  if (m_host && m_host->IsReady() && viewport()->width() > kMinReloadWidth && m_currentEntry >= 0) {
    m_host->WidthChanged();
  } else {
    SyncScrollBar();
  }
}

void CHeadView2::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), m_background);
  const int lineHeight = LineHeight();
  const int visible = VisibleLines();
  {
    DiagnosticList diagnostics;
    const GlyphSets& glyphs = GlyphSets::ForDevicePixelRatio(viewport()->devicePixelRatioF());
    EntryDrawState state(m_background);
    for (int i = 0; i < visible && m_topLine + i < m_lineCount; ++i) {
      DrawEntryLine(painter, glyphs, m_display.data(), m_display.size(), m_lines,
                    static_cast<std::size_t>(m_topLine + i), m_textSize, i * lineHeight, &state,
                    &diagnostics);
    }
    TakeDiagnostics(diagnostics);
  }
  QueueDiagnostics();
}

void CHeadView2::QueueDiagnostics() {
  // Message boxes wait until the load or paint is over and the event loop
  // runs again.
  if (m_pendingDiagnostics.isEmpty() || m_flushQueued) return;
  m_flushQueued = true;
  QTimer::singleShot(0, this, [this] {
    m_flushQueued = false;
    FlushDiagnostics();
  });
}

void CHeadView2::TakeDiagnostics(const DiagnosticList& diagnostics) {
  for (const std::string& message : diagnostics.messages()) {
    const QString text = QString::fromStdString(message);
    if (m_shownDiagnostics.contains(text) || m_pendingDiagnostics.contains(text)) continue;
    m_pendingDiagnostics.append(text);
  }
}

void CHeadView2::FlushDiagnostics() {
  // Mark them shown first: a message box runs its own event loop, in which
  // the pane may paint again.
  const QStringList messages = m_pendingDiagnostics;
  m_pendingDiagnostics.clear();
  m_shownDiagnostics.append(messages);
  if (!messages.isEmpty() && m_diagnosedEntry == m_currentEntry) ShowDamagedNote(true);
  if (!m_host) return;
  for (const QString& message : messages) m_host->ShowDiagnostic(message);
}

void CHeadView2::ShowDamagedNote(bool shown) {
  if (!shown) {
    if (m_damagedNote) m_damagedNote->hide();
    return;
  }
  if (!m_damagedNote) {
    // One line over the foot of the pane: it takes neither the focus nor
    // the clicks, so typing and clicking go on as before.
    m_damagedNote = new QLabel(QStringLiteral("This entry is damaged"), viewport());
    m_damagedNote->setObjectName(QStringLiteral("damagedEntryNote"));
    m_damagedNote->setFocusPolicy(Qt::NoFocus);
    m_damagedNote->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_damagedNote->setStyleSheet(
        QStringLiteral("QLabel { background: #FFF4C0; color: #800000; padding: 1px 4px; }"));
  }
  const QSize size = m_damagedNote->sizeHint();
  m_damagedNote->setGeometry(0, std::max(0, viewport()->height() - size.height()),
                             std::min(size.width(), viewport()->width()), size.height());
  m_damagedNote->show();
}

}  // namespace lexvra

#include "presentation/widgets/CHeadView2.h"

#include "engine/DictionaryFile.h"
#include "presentation/ClickMap.h"
#include "presentation/Diagnostics.h"
#include "presentation/DisplayText.h"
#include "presentation/EntryMenu.h"
#include "presentation/Layout.h"
#include "presentation/PaneSelection.h"
#include "presentation/RichText.h"
#include "presentation/RtfReader.h"
#include "presentation/RtfWriter.h"
#include "presentation/glyphs/EntryPainter.h"
#include "presentation/glyphs/GlyphSets.h"
#include "presentation/widgets/EntryPaneHost.h"
#include "presentation/widgets/FocusFrame.h"
#include "presentation/widgets/RichTextClipboard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
// Selected text is drawn under this wash.
const QColor kSelectionWash(40, 110, 255, 80);
// The link the keys are on is framed in this colour.
const QColor kLinkFrame(200, 120, 0);

}  // namespace

CHeadView2::CHeadView2(DictionaryFile* dict, EntryPaneHost* host, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_dict(dict),
      m_host(host),
      m_background(ToQColor(m_colours->paper)) {
  setObjectName(QStringLiteral("entryPane"));
  viewport()->setObjectName(QStringLiteral("entryPaneViewport"));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setMinimumSize(150, 150);
  setFocusPolicy(Qt::StrongFocus);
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

// Whole lines only: a viewport 205 pixels high with 20-pixel lines holds 10, and the strip left
// over shows background.
int CHeadView2::VisibleLines() const {
  return viewport()->height() / LineHeight();
}

int CHeadView2::LastTopLine() const {
  // The last page shows the entry's last line at the bottom: an entry that
  // fits does not scroll at all.
  return std::max(0, m_lineCount - std::max(1, VisibleLines()));
}

// A missing dictionary and a failed count both give 0.
int32_t CHeadView2::EntryCount() const {
  int32_t count = 0;
  if (!m_dict || m_dict->GetEntryCount(&count) != DictStatus::Ok) return 0;
  return count;
}

// Only stores the size. The lines keep their old layout until LoadEntry runs again, so call that
// afterwards.
void CHeadView2::SetTextSize(bool large) {
  m_textSize = large ? TextSize::Large : TextSize::Normal;
}

void CHeadView2::SetSearchBox(QLineEdit* searchBox) {
  m_searchBox = searchBox;
}

void CHeadView2::SetColours(const Palette& palette) {
  m_colours = &palette;
  m_background = ToQColor(m_active ? palette.paper : palette.paperInactive);
  if (m_damagedNote && m_damagedNote->isVisible()) ShowDamagedNote(true);
  viewport()->update();
}

void CHeadView2::SetActiveView(bool active) {
  const QColor colour = ToQColor(active ? m_colours->paper : m_colours->paperInactive);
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

  DiagnosticList diagnostics;
  bool shown = false;
  if (m_dict && m_dict->IsOpen() && entry >= 0) {
    char* text = m_dict->EntryTextBuffer();
    uint16_t length = 0;
    DictStatus status = m_dict->GetEntryText(text, entry, EntryForm::Full, &length);
    if (status == DictStatus::Ok) {
      // The text as it stands, for finding in it; then with the full-text
      // hits marked, when they are to be.
      m_plainDisplay = ToDisplayText(text, length, markHits ? nullptr : &diagnostics);
      m_hitsDisplay.clear();
      if (markHits) {
        // A marked text too long for the buffer comes back unmarked (7); any
        // other failure leaves the buffer in doubt.
        const DictStatus marked = m_dict->MarkHits(text, &length, entry);
        if (marked != DictStatus::Ok && marked != DictStatus::LimitExceeded) status = marked;
        if (status == DictStatus::Ok) m_hitsDisplay = ToDisplayText(text, length, &diagnostics);
      }
    }
    m_dict->InvalidateBlockCache();
    shown = status == DictStatus::Ok;
  }

  m_selectionAnchor = m_selectionCaret = 0;
  m_link = -1;
  if (shown) {
    m_currentEntry = entry;
    if (!m_find.Query().empty()) m_find.Refresh(m_plainDisplay);
  } else {
    m_plainDisplay.clear();
    m_hitsDisplay.clear();
    m_currentEntry = -1;
    if (!m_find.Query().empty()) m_find.Refresh(std::string());
  }
  LayOutShown(&diagnostics);

  // Bring the first hit into view with one line of context above it, when
  // it would be off the first page; while finding, the place the find bar
  // is at.
  const int visible = VisibleLines();
  m_topLine = 0;
  if (!m_find.Query().empty()) {
    ShowFindPlace();
  } else if (markHits && m_firstHitLine > 0 && m_firstHitLine >= visible) {
    m_topLine = std::min(m_firstHitLine - 1, LastTopLine());
  }
  SyncScrollBar();
  viewport()->update();
  TakeDiagnostics(diagnostics);
  QueueDiagnostics();
  return m_lineCount;
}

void CHeadView2::LayOutShown(DiagnosticList* diagnostics) {
  // While finding, the places found are marked in place of the full-text
  // hits; otherwise the hits when they are marked.
  if (!m_find.Query().empty()) {
    m_display = MarkFoundText(m_plainDisplay, m_find.Hits());
  } else {
    m_display = m_markHits && !m_hitsDisplay.empty() ? m_hitsDisplay : m_plainDisplay;
  }
  m_access.reset();
  m_firstHitLine = 0;
  if (m_currentEntry >= 0) {
    m_lineCount = LayoutEntry(m_display, viewport()->width() - kLayoutMargin, m_textSize,
                              kMaxEntryLines, &m_lines, &m_firstHitLine, diagnostics);
  } else {
    m_display.clear();
    m_lines.clear();
    m_lineCount = 0;
  }
}

const EntryAccessText& CHeadView2::AccessText() {
  if (!m_access) {
    m_access = std::make_unique<EntryAccessText>(
        BuildEntryAccessText(m_display.data(), m_display.size(), m_lines,
                             std::size_t(std::max(0, m_lineCount)), m_textSize));
  }
  return *m_access;
}

int CHeadView2::LineOfOffset(std::size_t offset) const {
  for (int line = 0; line < m_lineCount; ++line) {
    if (m_lines[std::size_t(line) + 1].start > offset) return line;
  }
  return std::max(0, m_lineCount - 1);
}

void CHeadView2::BringLineIntoView(int line) {
  const int visible = std::max(1, VisibleLines());
  if (line < m_topLine || line >= m_topLine + visible) SetTopLine(line - 1);
}

// --- Finding in the entry ------------------------------------------------------

void CHeadView2::Find(const QString& query) {
  const int top = m_topLine;
  m_find.Search(query.toStdString(), m_plainDisplay);
  if (m_find.Query().empty()) {
    EndFind();
    return;
  }
  LayOutShown(nullptr);
  m_topLine = std::min(top, LastTopLine());
  ShowFindPlace();
  SyncScrollBar();
  viewport()->update();
}

void CHeadView2::FindStep(bool forward) {
  if (!m_find.Step(forward)) return;
  ShowFindPlace();
  viewport()->update();
}

void CHeadView2::EndFind() {
  if (m_find.Query().empty() && m_display == m_plainDisplay) return;
  const int top = m_topLine;
  m_find.Clear();
  LayOutShown(nullptr);
  m_topLine = std::min(top, LastTopLine());
  SyncScrollBar();
  viewport()->update();
}

QString CHeadView2::FindStatus() const {
  return QString::fromStdString(m_find.Status());
}

void CHeadView2::ShowFindPlace() {
  const int current = m_find.Current();
  if (current < 0) return;
  // The current place's mark: the current-th "<" of the marked text.
  std::size_t at = m_display.find('<');
  for (int k = 0; k < current && at != std::string::npos; ++k) at = m_display.find('<', at + 1);
  if (at != std::string::npos) BringLineIntoView(LineOfOffset(at));
}

// --- Selection and copying ----------------------------------------------------

bool CHeadView2::HasSelection() const {
  return m_selectionAnchor != m_selectionCaret;
}

QString CHeadView2::SelectedText() {
  if (!HasSelection()) return QString();
  const auto [first, last] = std::minmax(m_selectionAnchor, m_selectionCaret);
  return QString::fromStdString(lexvra::SelectedText(AccessText(), first, last));
}

bool CHeadView2::CopySelection() {
  if (!HasSelection() || !m_dict || m_currentEntry < 0) return false;
  std::string rtf;
  if (EntryToRichText(*m_dict, m_currentEntry, &rtf) != DictStatus::Ok) return false;
  const RtfDocument model = ReadRtf(rtf);
  const auto [first, last] = std::minmax(m_selectionAnchor, m_selectionCaret);
  std::size_t start = 0, end = 0;
  if (!ModelRange(AccessText(), first, last, model, &start, &end)) return false;
  const RtfDocument part = Slice(model, start, end);
  if (m_host) m_host->IgnoreNextClipboardChange();
  PutRichTextOnClipboard(WriteRtf(part), part);
  return true;
}

std::size_t CHeadView2::CaretAtPoint(const QPoint& pos) {
  const int lineHeight = LineHeight();
  const int y = pos.y();
  const int line = m_topLine + (y >= 0 ? y / lineHeight : -1 - (-y - 1) / lineHeight);
  return CaretAt(AccessText(), line, pos.x());
}

// --- Links ----------------------------------------------------------------

void CHeadView2::StepLink(bool forward) {
  const EntryAccessText& text = AccessText();
  m_link = NextLink(text, m_link, forward);
  if (m_link >= 0) BringLineIntoView(text.links[std::size_t(m_link)].line);
  viewport()->update();
}

void CHeadView2::PressLink(int link) {
  const EntryAccessText& text = AccessText();
  if (link < 0 || link >= int(text.links.size())) return;
  const AccessLink& pressed = text.links[std::size_t(link)];
  ClickEntry(pressed.x, pressed.line);
}

void CHeadView2::FollowLink() {
  PressLink(m_link);
}

bool CHeadView2::PlayPronunciation() {
  const int sound = FirstSound(AccessText());
  if (sound < 0) return false;
  PressLink(sound);
  return true;
}

void CHeadView2::SetTopLine(int line) {
  line = std::clamp(line, 0, LastTopLine());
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
  bar->setRange(0, LastTopLine());
  bar->setPageStep(std::max(1, VisibleLines() - 1));
  bar->setValue(m_topLine);
  m_syncingBar = false;
}

void CHeadView2::ScrollBarAction(int action) {
  if (action == QAbstractSlider::SliderNoAction) return;
  const int last = LastTopLine();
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
  const int page = std::max(1, VisibleLines() - 1);
  switch (key) {
    case Qt::Key_Up:
      SetTopLine(m_topLine - 1);
      break;
    case Qt::Key_Down:
      SetTopLine(m_topLine + 1);
      break;
    case Qt::Key_PageUp:
      SetTopLine(m_topLine - page);
      break;
    case Qt::Key_PageDown:
      SetTopLine(m_topLine + page);
      break;
    case Qt::Key_Home:
      SetTopLine(0);
      break;
    case Qt::Key_End:
      SetTopLine(LastTopLine());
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
      OnKeyDown(event->key());
      // Reached with Tab, the pane keeps the focus for the keys that follow.
      if (!m_keyboardFocus) FocusSearchBox();
      event->accept();
      return;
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
  // A press starts a selection or a click; which one, the move or the
  // release after it tells.
  const bool hadSelection = HasSelection();
  m_selectionAnchor = m_selectionCaret = 0;
  m_pressed = true;
  m_dragging = false;
  m_pressPos = event->position().toPoint();
  if (hadSelection) viewport()->update();
  event->accept();
}

void CHeadView2::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
    QAbstractScrollArea::mouseMoveEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  if (!m_dragging && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
    return;
  }
  if (!m_dragging) {
    m_dragging = true;
    m_selectionAnchor = CaretAtPoint(m_pressPos);
  }
  // Dragged past the top or the bottom, the text scrolls under the pointer.
  if (pos.y() < 0) SetTopLine(m_topLine - 1);
  if (pos.y() >= viewport()->height()) SetTopLine(m_topLine + 1);
  m_selectionCaret = CaretAtPoint(pos);
  viewport()->update();
  event->accept();
}

void CHeadView2::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_pressed) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  m_pressed = false;
  event->accept();
  if (m_dragging) {
    // The selection keeps the focus here, so that Ctrl+C copies it.
    m_dragging = false;
    setFocus(Qt::MouseFocusReason);
    return;
  }
  // A click without a drag acts on what lies under it.
  if (viewport()->rect().contains(m_pressPos)) {
    const int line = m_topLine + m_pressPos.y() / LineHeight();
    if (line < m_lineCount) ClickEntry(m_pressPos.x(), line);
  }
  FocusSearchBox();
}

// Qt delivers the second press of a quick pair as a double click; treating it as a press makes
// each click count.
void CHeadView2::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void CHeadView2::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint pos = viewport()->mapFrom(this, event->pos());
  const int line = m_topLine + pos.y() / LineHeight();
  ClickOutcome under;
  std::string word;
  if (pos.y() >= 0 && line < m_lineCount) {
    under = ResolveClick(m_display.data(), m_display.size(), m_lines, std::size_t(line), m_textSize,
                         pos.x(), EntryCount());
    const ClickedElement clicked = FindClickedElement(m_display.data(), m_display.size(), m_lines,
                                                      std::size_t(line), m_textSize, pos.x());
    if (clicked.found) word = ClickedWord(m_display.data(), m_display.size(), clicked.step.element);
  }
  const bool sound = under.action == ClickAction::PlaySound || FirstSound(AccessText()) >= 0;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("entryMenu"));
  for (const EntryMenuItem& item : EntryContextMenu(HasSelection(), word, sound)) {
    QAction* action = menu.addAction(QString::fromStdString(item.text));
    action->setEnabled(item.enabled);
    const EntryMenuCommand command = item.command;
    connect(action, &QAction::triggered, this, [this, command, under, word] {
      switch (command) {
        case EntryMenuCommand::Copy:
          CopySelection();
          break;
        case EntryMenuCommand::LookUp:
          // A cross-reference is followed, as a click on it; any other word
          // is looked up.
          if (under.action == ClickAction::ShowEntry) {
            if (m_host) m_host->CrossReferenceClicked(under.number);
          } else if (m_host) {
            m_host->WordClicked(word);
          }
          break;
        case EntryMenuCommand::Play:
          if (under.action == ClickAction::PlaySound) {
            if (m_host) m_host->PlayPronunciation(under.number);
          } else {
            PlayPronunciation();
          }
          break;
        case EntryMenuCommand::CopyOrPrint:
          if (m_host) m_host->CopyOrPrintEntry();
          break;
      }
    });
  }
  menu.exec(event->globalPos());
  event->accept();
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

void CHeadView2::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  m_keyboardFocus =
      event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  viewport()->update();
}

void CHeadView2::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  m_keyboardFocus = false;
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
  const bool widthChanged = !event || event->oldSize().width() != event->size().width();
  if (widthChanged && m_host && m_host->IsReady() && viewport()->width() > kMinReloadWidth &&
      m_currentEntry >= 0) {
    m_host->WidthChanged();
  } else {
    // A taller pane may show the whole entry or its last page lower down.
    m_topLine = std::min(m_topLine, LastTopLine());
    SyncScrollBar();
    viewport()->update();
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
    EntryDrawState state(*m_colours, m_background);
    for (int i = 0; i < visible && m_topLine + i < m_lineCount; ++i) {
      DrawEntryLine(painter, glyphs, m_display.data(), m_display.size(), m_lines,
                    static_cast<std::size_t>(m_topLine + i), m_textSize, i * lineHeight, &state,
                    &diagnostics);
    }
    TakeDiagnostics(diagnostics);
  }
  DrawSelection(painter);
  if (m_keyboardFocus && hasFocus()) DrawFocusFrame(painter, viewport()->rect());
  QueueDiagnostics();
}

void CHeadView2::PrepareToPaint() const {
  const GlyphSets& glyphs = GlyphSets::ForDevicePixelRatio(viewport()->devicePixelRatioF());
  const int visible = VisibleLines();
  for (int i = 0; i < visible && m_topLine + i < m_lineCount; ++i) {
    PrepareEntryLine(glyphs, m_display.data(), m_display.size(), m_lines,
                     static_cast<std::size_t>(m_topLine + i), m_textSize, *m_colours);
  }
}

void CHeadView2::DrawSelection(QPainter& painter) {
  if (!HasSelection() && m_link < 0) return;
  const EntryAccessText& text = AccessText();
  const int lineHeight = LineHeight();
  const int visible = VisibleLines();
  auto cell = [&](const AccessChar& c) {
    return QRect(c.x, (c.line - m_topLine) * lineHeight, c.width, lineHeight);
  };
  auto shown = [&](int line) { return line >= m_topLine && line < m_topLine + visible; };
  if (HasSelection()) {
    const auto [first, last] = std::minmax(m_selectionAnchor, m_selectionCaret);
    for (std::size_t i = first; i < last && i < text.chars.size(); ++i) {
      const AccessChar& c = text.chars[i];
      if (c.width > 0 && shown(c.line)) painter.fillRect(cell(c), kSelectionWash);
    }
  }
  if (m_link >= 0 && m_link < int(text.links.size())) {
    const AccessLink& link = text.links[std::size_t(m_link)];
    QRect frame;
    for (std::size_t i = link.first; i < link.end && i < text.chars.size(); ++i) {
      if (text.chars[i].width > 0) frame |= cell(text.chars[i]);
    }
    // A speaker alone has no characters: the frame goes round the picture.
    if (frame.isNull()) {
      const int half = PictureWidth(kPictureSpeaker) / 2;
      frame = QRect(link.x - half, (link.line - m_topLine) * lineHeight, 2 * half, lineHeight);
    }
    if (shown(link.line)) {
      painter.save();
      painter.setPen(QPen(kLinkFrame, 1.5));
      painter.drawRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5));
      painter.restore();
    }
  }
}

void CHeadView2::QueueDiagnostics() {
  // Message boxes wait until the load or paint is over and the event loop
  // runs again.
  if (m_pendingDiagnostics.isEmpty() || m_flushQueued) return;
  m_flushQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the flush, so that messages found while a box is open can queue a flush of
    // their own.
    m_flushQueued = false;
    FlushDiagnostics();
  });
}

// Skips a message already shown for this entry or still waiting, so a fault met on each repaint is
// reported once.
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
  }
  m_damagedNote->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: %2; padding: 1px 4px; }")
          .arg(ToQColor(m_colours->damagedPaper).name(), ToQColor(m_colours->damagedInk).name()));
  const QSize size = m_damagedNote->sizeHint();
  m_damagedNote->setGeometry(0, std::max(0, viewport()->height() - size.height()),
                             std::min(size.width(), viewport()->width()), size.height());
  m_damagedNote->show();
}

}  // namespace lexvra

/*
 * Draws the headword list and turns keys, clicks, wheel turns and scroll-bar actions into calls on
 * the browse session. The session answers with a view of what changed, and Render applies it:
 * thumb and repaint, count text, and the entry to load in the other pane. Rows are not stored as
 * items: paintEvent tells the session how many fit, finds the entry for each and draws its
 * headword from the dictionary. Clicks and scroll-bar actions hand the focus back to the search
 * box.
 */
#include "app/CHeadView.h"

#include "engine/DictionaryFile.h"
#include "presentation/DisplayWalker.h"
#include "presentation/glyphs/EntryPainter.h"
#include "presentation/glyphs/GlyphSets.h"
#include "presentation/widgets/CHeadView2.h"
#include "presentation/widgets/FocusFrame.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace lexvra {
namespace {

// Headwords are drawn from this x.
constexpr int kRowTextLeft = 7;
// Rows are filled from this x.
constexpr int kRowLeft = 1;
constexpr int kWheelNotch = 120;

}  // namespace

CHeadView::CHeadView(DictionaryFile* dict, BrowseSession* session, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_dict(dict),
      m_session(session),
      m_headword(kEntryTextSize, '\0') {
  setObjectName(QStringLiteral("headwordList"));
  viewport()->setObjectName(QStringLiteral("headwordListViewport"));
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
  // viewport itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  QScrollBar* bar = verticalScrollBar();
  // The range is fixed and does not follow the number of rows; the model works out where in it the
  // thumb belongs.
  bar->setRange(0, HeadListModel::kThumbRange);
  bar->setSingleStep(1);
  bar->setPageStep(10);
  connect(bar, &QAbstractSlider::actionTriggered, this, &CHeadView::ScrollBarAction);
}

CHeadView::~CHeadView() = default;

void CHeadView::SetEntryPane(CHeadView2* pane) {
  m_entryPane = pane;
}
void CHeadView::SetSearchEdit(QLineEdit* edit) {
  m_searchEdit = edit;
}

void CHeadView::SetTextSize(bool large) {
  m_textSize = large ? TextSize::Large : TextSize::Normal;
  UpdateVisibleRows();
}

int CHeadView::RowHeight() const {
  return MetricsOf(m_textSize).lineHeight;
}

void CHeadView::SetColours(const Palette& palette) {
  // Keeps the address, not a copy, so the caller's palette has to outlive its use here.
  m_colours = &palette;
  viewport()->update();
}

void CHeadView::SetSelectColour(uint32_t colour) {
  m_selectColour = colour;
  viewport()->update();
}

void CHeadView::UpdateVisibleRows() {
  // The division drops a part row at the bottom: a height of 205 with rows of 20 gives 10 rows,
  // and the last 5 pixels stay plain paper.
  m_session->SetVisibleRows(viewport()->height() / RowHeight());
}

void CHeadView::FocusSearchEdit() {
  if (m_searchEdit) m_searchEdit->setFocus(Qt::OtherFocusReason);
}

void CHeadView::Render(const BrowseView& view) {
  if (view.list.changed) {
    UpdateScrollThumb(view.list.thumbMode);
    viewport()->update();
  }
  if (view.countChanged) emit countChanged(QString::fromLatin1(view.countText.c_str()));
  // A negative display means there is no entry to load, and the pane keeps what it shows.
  if (view.display >= 0 && m_entryPane) {
    m_entryPane->LoadEntry(view.display, view.markHits);
    // The session is told what the pane holds after loading, not what was asked for. Without a
    // pane it is told nothing.
    m_session->EntryShown(m_entryPane->CurrentEntry());
  }
}

void CHeadView::UpdateScrollThumb(int mode) {
  // While this is set ScrollBarAction returns at once, so placing the thumb from here cannot
  // scroll the list again.
  m_settingThumb = true;
  verticalScrollBar()->setValue(Model().ThumbPosition(mode));
  m_settingThumb = false;
}

void CHeadView::OnVScroll(int code, int thumbPosition) {
  // The bar may have moved its thumb on its own: the view puts it back.
  Render(m_session->ListScroll(code, thumbPosition));
  FocusSearchEdit();
}

void CHeadView::OnWheelStep(int direction) {
  // Leaves the focus where it is, unlike OnVScroll.
  Render(m_session->ListWheel(direction));
}

void CHeadView::ScrollBarAction(int action) {
  if (m_settingThumb) return;
  int code = -1;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      code = HeadListModel::kLineUp;
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      code = HeadListModel::kLineDown;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = HeadListModel::kPageUp;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = HeadListModel::kPageDown;
      break;
    case QAbstractSlider::SliderMove:
      code = HeadListModel::kThumbTrack;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = HeadListModel::kScrollTop;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = HeadListModel::kScrollBottom;
      break;
    default:
      return;
  }
  // The list sets the thumb from its top row before the bar applies its own
  // step, and the bar then stays there.
  OnVScroll(code, verticalScrollBar()->sliderPosition());
}

void CHeadView::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // With Shift held the key goes to the entry pane, so the entry can be moved through while the
  // list keeps its cursor row.
  if (modifiers & Qt::ShiftModifier) {
    if (m_entryPane) m_entryPane->OnKeyDown(key);
    return;
  }
  HeadListModel::Key move;
  switch (key) {
    case Qt::Key_Backspace:
      if (m_searchEdit && !m_searchEdit->text().isEmpty()) {
        m_searchEdit->setText(m_searchEdit->text().chopped(1));
        m_searchEdit->end(false);
        FocusSearchEdit();
      }
      return;
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      if (m_searchEdit) {
        m_searchEdit->clear();
        FocusSearchEdit();
      }
      return;
    case Qt::Key_PageUp:
      move = HeadListModel::Key::PageUp;
      break;
    case Qt::Key_PageDown:
      move = HeadListModel::Key::PageDown;
      break;
    case Qt::Key_Home:
      move = HeadListModel::Key::Home;
      break;
    case Qt::Key_End:
      move = HeadListModel::Key::End;
      break;
    case Qt::Key_Up:
      move = HeadListModel::Key::Up;
      break;
    case Qt::Key_Down:
      move = HeadListModel::Key::Down;
      break;
    default:
      return;
  }
  Render(m_session->ListKey(move));
}

void CHeadView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
      OnKeyDown(event->key(), event->modifiers());
      // Reached with Tab, the list keeps the focus for the keys that follow.
      if (!m_keyboardFocus) FocusSearchEdit();
      event->accept();
      return;
    default:
      break;
  }
  // Letters are added in lower case, so a typed "Q" becomes "q". Characters other than a to z and
  // & are ignored here and passed on to the parent widget.
  const QString text = event->text().toLower();
  if (text.size() == 1 && ((text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z')) ||
                           text[0] == QLatin1Char('&'))) {
    if (m_searchEdit) {
      // At the limit the letter is dropped, but the focus still moves to the search box.
      if (m_searchEdit->text().size() < kMaxTypedLength) {
        m_searchEdit->setText(m_searchEdit->text() + text);
      }
      m_searchEdit->end(false);
      FocusSearchEdit();
    }
    event->accept();
    return;
  }
  event->ignore();
}

void CHeadView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint pos = event->position().toPoint();
    if (viewport()->rect().contains(pos))
      Render(m_session->ListClick(Model().RowAt(pos.y(), RowHeight())));
  }
  event->accept();
  // Done for each mouse button, although only the left one chooses a row.
  FocusSearchEdit();
}

void CHeadView::wheelEvent(QWheelEvent* event) {
  // One row per notch, towards the user down the list; the cursor row and
  // the shown entry stay.
  m_wheelRemainder += event->angleDelta().y();
  // Fine wheels send less than a notch at a time, so the rest is carried over: three turns of 50
  // make 150, which is one step up with 30 left.
  while (m_wheelRemainder >= kWheelNotch) {
    m_wheelRemainder -= kWheelNotch;
    OnWheelStep(-1);
  }
  while (m_wheelRemainder <= -kWheelNotch) {
    m_wheelRemainder += kWheelNotch;
    OnWheelStep(+1);
  }
  event->accept();
}

bool CHeadView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    // Returning true ends the event here, so the base class does not handle the wheel as well.
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void CHeadView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // Set only when Tab or Shift+Tab brought the focus. It decides whether the focus frame is drawn
  // and whether keyPressEvent leaves the focus here.
  m_keyboardFocus =
      event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  viewport()->update();
}

void CHeadView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  m_keyboardFocus = false;
  viewport()->update();
}

void CHeadView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateVisibleRows();
}

void CHeadView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ToQColor(m_colours->listPaper));
  // Has to come before the model is read, since the number of visible rows sets how many are
  // fetched and drawn.
  UpdateVisibleRows();
  const HeadListModel& model = Model();
  const int32_t visible = model.VisibleRows();
  m_rows.assign(static_cast<std::size_t>(visible), -1);
  if (model.AllEntries()) {
    const int32_t count = m_session->EntryCount();
    for (int32_t i = 0; i < visible; ++i) {
      const int32_t position = model.TopRow() + i;
      // Without a filter the row's position is the entry itself. With 100 entries and top row 95,
      // rows 0 to 4 hold 95 to 99 and the rest stay -1, which is blank.
      m_rows[i] = position < count ? position : -1;
    }
  } else if (m_dict && visible > 0) {
    // The count is passed as 16 bits, so it is capped at 65535 before the cast; m_rows already has
    // room for each row asked for.
    m_dict->GetMatchRows(model.TopRow(), static_cast<uint16_t>(std::min(visible, 65535)),
                         m_rows.data());
  }
  for (int32_t i = 0; i < visible; ++i) DrawRow(i, painter);
  // Drawn after the rows, whose fills would otherwise cover it.
  if (m_keyboardFocus && hasFocus()) DrawFocusFrame(painter, viewport()->rect());
  UpdateScrollThumb(HeadListModel::kThumbFollow);
}

void CHeadView::DrawRow(int row, QPainter& painter) {
  const int rowHeight = RowHeight();
  const int top = row * rowHeight;
  const bool cursor = row == Model().CursorRow();
  const QColor fill =
      ToQColor(cursor ? CursorRowPaper(*m_colours, m_selectColour) : m_colours->listPaper);
  painter.fillRect(QRect(kRowLeft, top, viewport()->width() - kRowLeft, rowHeight), fill);
  // The background is already filled by now, so a row without an entry still shows as blank paper,
  // or as the cursor bar.
  if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[row] < 0 || !m_dict) return;

  uint16_t length = 0, numberAt = 0;
  if (m_dict->GetHeadword(m_headword.data(), m_rows[row], &length, &numberAt) != DictStatus::Ok) {
    return;
  }
  const GlyphSets& glyphs = GlyphSets::ForDevicePixelRatio(viewport()->devicePixelRatioF());
  const QColor ink =
      ToQColor(cursor ? CursorRowInk(*m_colours, m_selectColour) : m_colours->listInk);
  const char* text = m_headword.data();
  const std::size_t end = std::min<std::size_t>(length, m_headword.size() - 1);
  const int right = viewport()->width();
  int x = kRowTextLeft;
  std::size_t pos = 0;
  // The same reading of "&xy" codes as the entry pane, and its small raised
  // digits for the homograph number; the row stops at the pane's right edge.
  while (pos < end && text[pos] != '\0' && x < right) {
    const FontKind font = pos >= numberAt ? FontKind::Superscript : FontKind::Regular;
    const Element element = ReadElement(text, pos, end);
    // Moved on before the skips below; an element that draws nothing would otherwise be read again
    // without end.
    pos = element.End();
    if (element.kind != ElementKind::Glyph) continue;
    const int width = GlyphWidth(font, m_textSize, element.value);
    if (width <= 0) continue;
    // The tint takes the row's fill as well as the ink, so the cursor row needs images of its own.
    const QImage& tinted =
        glyphs.Tinted(glyphs.GlyphMask(font, m_textSize, element.value), ink, fill);
    DrawGlyphImage(painter, tinted, x, top, width, rowHeight);
    x += width;
  }
}

}  // namespace lexvra

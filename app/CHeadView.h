// CHeadView: the headword list, the left pane of the main window. One row
// per list item, drawn with the entry pane's regular glyphs: all entries in
// entry order, or the members of the match set, in the colours of the
// palette its owner gives it. The cursor row is painted in the select colour;
// the entry under it is the one the entry pane shows.
//
// The list does not keep the focus: after a click, a scroll or a key it hands
// it back to the search edit, and letters typed into the list go there;
// only when it is reached with Tab do its keys leave the focus on it (a
// frame then shows it).
//
// The list's state and every decision about it are the browse session's
// (app/core/BrowseSession.h): the list paints the session's rows, reports
// its keys, clicks, scrolls and wheel turns to the session, and renders the
// view the session answers with: it repaints, reports its count text and
// has the entry pane show the entry the view names.
#pragma once

#include "app/core/BrowseSession.h"
#include "app/core/Settings.h"
#include "presentation/GlyphMetrics.h"
#include "presentation/Palette.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>

#include <cstdint>
#include <vector>

class QLineEdit;
class QPainter;

namespace lexvra {

class CHeadView2;
class DictionaryFile;

class CHeadView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kMaxTypedLength = 30;

  CHeadView(DictionaryFile* dict, BrowseSession* session, QWidget* parent = nullptr);
  ~CHeadView() override;
  Q_DISABLE_COPY(CHeadView)

  void SetEntryPane(CHeadView2* pane);
  void SetSearchEdit(QLineEdit* edit);

  // Renders a view of the session: repaints the list and sets its thumb when
  // the list changed, reports a new count text (countChanged), and has the
  // entry pane show the view's entry, telling the session what it shows.
  void Render(const BrowseView& view);
  // The full list from `entry` at its top, the cursor on row 0.
  void ShowAllFrom(int32_t entry) { Render(m_session->ShowAllFrom(entry)); }
  // The match set's members, `count` of them, from rank `first`.
  void ShowHits(int32_t count, int32_t first = 0) { Render(m_session->ShowHits(count, first)); }

  // Sets the scroll thumb: mode -1 follows the top row, 6 puts it at the
  // top, 7 at the bottom.
  void UpdateScrollThumb(int mode);
  // Paints row `row` (0 = first visible) with its headword.
  void DrawRow(int row, QPainter& painter);

  // The list's state, as the session holds it.
  const HeadListModel& Model() const { return m_session->List(); }
  int32_t TopRow() const { return Model().TopRow(); }
  int32_t CursorRow() const { return Model().CursorRow(); }
  int32_t ItemCount() const { return Model().ItemCount(); }
  bool AllEntries() const { return Model().AllEntries(); }
  // The entry under the cursor, as last followed; -1 before.
  int32_t CurrentEntry() const { return m_session->ListEntry(); }
  int32_t VisibleRows() const { return Model().VisibleRows(); }

  // The text size of the rows; the main window repaints after.
  void SetTextSize(bool large);
  void SetTextSize(TextSize size) { SetTextSize(size == TextSize::Large); }
  int RowHeight() const;

  // The colours of the list's paper and ink (the light table until told);
  // repaints.
  void SetColours(const Palette& palette);

  // Held for the settings, as the settings file holds them (0x00BBGGRR);
  // the list draws the cursor row in the select colour (CursorRowPaper) and
  // does not draw with the hover colour.
  void SetHoverColour(uint32_t colour) { m_hoverColour = colour; }
  uint32_t HoverColour() const { return m_hoverColour; }
  void SetSelectColour(uint32_t colour);
  uint32_t SelectColour() const { return m_selectColour; }

  // The list's key handling (also reached from the search edit).
  void OnKeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // A scroll request with its code (HeadListModel::ScrollCode).
  void OnVScroll(int code, int thumbPosition = 0);
  // One wheel step: +1 down the list, -1 up.
  void OnWheelStep(int direction);

  // The entry row `row` (0 = first visible) shows, or -1; the dictionary
  // the rows come from (for assistive tools, app/Accessibility.h).
  int32_t EntryAtRow(int row) const { return m_session->EntryAtRow(row); }
  DictionaryFile* Dictionary() const { return m_dict; }

 signals:
  // The count text under the list changed (plain ASCII).
  void countChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void ScrollBarAction(int action);
  void FocusSearchEdit();
  void UpdateVisibleRows();

  DictionaryFile* m_dict;
  BrowseSession* m_session;
  QPointer<CHeadView2> m_entryPane;
  QPointer<QLineEdit> m_searchEdit;
  TextSize m_textSize = TextSize::Normal;
  const Palette* m_colours = &PaletteOf(PaletteKind::Light);
  uint32_t m_hoverColour = uint32_t(Settings{}.hoverColour);
  uint32_t m_selectColour = uint32_t(Settings{}.selectColour);
  bool m_settingThumb = false;
  int m_wheelRemainder = 0;
  // The focus came by Tab: keys leave it here, and a frame shows it.
  bool m_keyboardFocus = false;
  // The entry of each visible row (-1: none), filled at every paint.
  std::vector<int32_t> m_rows;
  // The headword fetched for a row.
  std::vector<char> m_headword;
};

}  // namespace lexvra

// CHeadView: the headword list, the left pane of the main window. One row
// per list item, drawn with the entry pane's regular glyphs: all entries in
// entry order, or the members of the match set. The cursor row is painted
// in the select colour; the entry under it is the one the entry pane shows.
//
// The list never keeps the focus: after every key, click or scroll it hands
// it back to the search edit, and letters typed into the list go there.
// Its arithmetic is HeadListModel (app/core).
#pragma once

#include "app/core/HeadListModel.h"
#include "presentation/GlyphMetrics.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>

#include <cstdint>
#include <vector>

class QLineEdit;
class QPainter;

namespace lexvra {

struct AppState;
class CHeadView2;
class DictionaryFile;

class CHeadView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kMaxTypedLength = 30;
  // Colours as the settings file holds them: 0x00BBGGRR.
  static constexpr uint32_t kDefaultHoverColour = 0xFFFFFF;
  static constexpr uint32_t kDefaultSelectColour = 0xCCCCCC;
  static constexpr uint32_t kBackgroundColour = 0xFAFFFF;
  static constexpr uint32_t kTextColour = 0xA00000;

  CHeadView(DictionaryFile* dict, AppState* state, QWidget* parent = nullptr);
  ~CHeadView() override;
  Q_DISABLE_COPY(CHeadView)

  void SetEntryPane(CHeadView2* pane);
  void SetSearchEdit(QLineEdit* edit);

  // Sets the current entry from the top row and the cursor row and has the
  // entry pane show it when Instant entry display is on or a display flag
  // of the application asks for it (ForceDisplayOnce, QuickLookupActive,
  // SkipHistoryOnce, a pending display request). Clears ForceDisplayOnce.
  void FollowCursor();
  // Sets the scroll thumb: mode -1 follows the top row, 6 puts it at the
  // top, 7 at the bottom.
  void UpdateScrollThumb(int mode);
  // Paints row `row` (0 = first visible) with its headword.
  void DrawRow(int row, QPainter& painter);

  // The list's state, written directly by the main window, which repaints
  // (update()) after.
  HeadListModel& Model() { return m_model; }
  const HeadListModel& Model() const { return m_model; }
  int32_t TopRow() const { return m_model.TopRow(); }
  int32_t CursorRow() const { return m_model.CursorRow(); }
  int32_t ItemCount() const { return m_model.ItemCount(); }
  bool AllEntries() const { return m_model.AllEntries(); }
  void SetTopRow(int32_t row) { m_model.SetTopRow(row); }
  void SetCursorRow(int32_t row) { m_model.SetCursorRow(row); }
  void SetItemCount(int32_t count) { m_model.SetItemCount(count); }
  void SetAllEntries(bool all) { m_model.SetAllEntries(all); }
  int32_t CurrentEntry() const { return m_currentEntry; }
  int32_t VisibleRows() const { return m_model.VisibleRows(); }

  // The text size of the rows; the main window repaints after.
  void SetTextSize(bool large);
  void SetTextSize(TextSize size) { SetTextSize(size == TextSize::Large); }
  int RowHeight() const;

  // Held for the settings; the list draws the cursor row in the select
  // colour and does not draw with the hover colour.
  void SetHoverColour(uint32_t colour) { m_hoverColour = colour; }
  uint32_t HoverColour() const { return m_hoverColour; }
  void SetSelectColour(uint32_t colour);
  uint32_t SelectColour() const { return m_selectColour; }

  // The list's key handling (also reached from the search edit).
  void OnKeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // A scroll request with its code (HeadListModel::ScrollCode).
  void OnVScroll(int code, int thumbPosition = 0);

  // The entry row `row` (0 = first visible) shows, or -1; the dictionary
  // the rows come from (for assistive tools, app/Accessibility.h).
  int32_t EntryAtRow(int row) const;
  DictionaryFile* Dictionary() const { return m_dict; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void ScrollBarAction(int action);
  void FocusSearchEdit();
  void UpdateVisibleRows();
  void ShowEntry(int32_t entry);

  DictionaryFile* m_dict;
  AppState* m_state;
  QPointer<CHeadView2> m_entryPane;
  QPointer<QLineEdit> m_searchEdit;
  HeadListModel m_model;
  TextSize m_textSize = TextSize::Normal;
  int32_t m_currentEntry = -1;
  uint32_t m_hoverColour = kDefaultHoverColour;
  uint32_t m_selectColour = kDefaultSelectColour;
  bool m_settingThumb = false;
  int m_wheelRemainder = 0;
  // The entry of each visible row (-1: none), filled at every paint.
  std::vector<int32_t> m_rows;
  // The headword fetched for a row.
  std::vector<char> m_headword;
};

}  // namespace lexvra

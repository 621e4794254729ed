// CHeadView2: the entry pane. Shows one dictionary entry laid out into lines
// (Layout.h), scrolls it line by line, and turns clicks into actions: a
// sounded word plays, a numbered cross-reference shows its entry, any other
// word is looked up as a headword. Drawing and click mapping walk each line
// with the same walker, so a click lands on the glyph drawn under it.
//
// The pane hands the keyboard focus back to the search box after clicks and
// scrolls, and letters typed while it has the focus go into the search box.
// What a click asks for goes to the host (EntryPaneHost), which decides.
#pragma once

#include "presentation/DisplayWalker.h"
#include "presentation/GlyphMetrics.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace lexvra {

class DiagnosticList;
class DictionaryFile;
class EntryPaneHost;

class CHeadView2 : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The search box takes at most this many letters typed into the pane.
  static constexpr int kMaxTypedLength = 30;

  // host may be null (the pane then only shows entries).
  CHeadView2(DictionaryFile* dict, EntryPaneHost* host, QWidget* parent = nullptr);
  ~CHeadView2() override;
  Q_DISABLE_COPY(CHeadView2)

  // Shows entry `entry` and returns its line count. With markHits, the
  // full-text hits are marked and the first one is brought into view. An
  // entry number outside the dictionary shows an empty pane (0 lines, no
  // current entry).
  int LoadEntry(int32_t entry, bool markHits = false);

  // The text size of the next LoadEntry; the owner reloads the entry.
  void SetTextSize(bool large);
  bool IsLargeText() const { return m_textSize == TextSize::Large; }

  // The edit that receives typed letters and the focus.
  void SetSearchBox(QLineEdit* searchBox);

  // The key handling of the pane (Up, Down, Page Up, Page Down, Home, End,
  // Backspace, Escape, Delete), also reached from the search box with Shift.
  void OnKeyDown(int key);

  // The first line shown. SetTopLine keeps it within 0 .. line count - 1
  // and repaints; it does not move the focus.
  int TopLine() const { return m_topLine; }
  void SetTopLine(int line);
  int LineCount() const { return m_lineCount; }
  // Whole lines that fit the pane's height.
  int VisibleLines() const;
  int32_t CurrentEntry() const { return m_currentEntry; }
  int FirstHitLine() const { return m_firstHitLine; }
  // Whether the entry shown has its hits marked.
  bool HitsMarked() const { return m_markHits; }
  int LineHeight() const;

  // The active view is drawn on the pale background, any other on grey.
  void SetActiveView(bool active);
  QColor Background() const { return m_background; }

  // What is shown: DisplayText and its line records (tests, export).
  const std::string& DisplayTextShown() const { return m_display; }
  const std::vector<LineRecord>& Lines() const { return m_lines; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A quick second click arrives as a double click: it is a click like the
  // first, so two quick clicks on a speaker play the word twice.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void ClickEntry(int x, int line);
  void ScrollBarAction(int action);
  void SyncScrollBar();
  void FocusSearchBox();
  void TakeDiagnostics(const DiagnosticList& diagnostics);
  void QueueDiagnostics();
  void FlushDiagnostics();
  // "This entry is damaged" at the foot of the pane while the entry that
  // reported a diagnostic is shown.
  void ShowDamagedNote(bool shown);
  int32_t EntryCount() const;

  DictionaryFile* m_dict;
  EntryPaneHost* m_host;
  QPointer<QLineEdit> m_searchBox;
  TextSize m_textSize = TextSize::Normal;

  std::string m_display;
  std::vector<LineRecord> m_lines;
  int m_lineCount = 0;
  int m_topLine = 0;
  int m_firstHitLine = 0;
  int32_t m_currentEntry = -1;
  bool m_markHits = false;
  bool m_active = true;
  QColor m_background;
  bool m_syncingBar = false;
  int m_wheelRemainder = 0;

  // Diagnostics found while loading or painting, waiting to be handed to
  // the host once the paint is over; those already shown for the entry.
  QStringList m_pendingDiagnostics;
  QStringList m_shownDiagnostics;
  int32_t m_diagnosedEntry = -1;
  bool m_flushQueued = false;
  QLabel* m_damagedNote = nullptr;
};

}  // namespace lexvra

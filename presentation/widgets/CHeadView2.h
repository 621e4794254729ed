// CHeadView2: the entry pane. Shows one dictionary entry laid out into lines
// (Layout.h), scrolls it line by line, and turns clicks into actions: a
// sounded word plays, a numbered cross-reference shows its entry, any other
// word is looked up as a headword. Drawing and click mapping walk each line
// with the same walker, so a click lands on the glyph drawn under it.
//
// The pane hands the keyboard focus back to the search box after clicks,
// scrolls and keys (unless it was reached with Tab), and letters typed while
// it has the focus go into the search box. It never scrolls past its last
// page.
// What a click asks for goes to the host (EntryPaneHost), which decides.
#pragma once

#include "presentation/DisplayWalker.h"
#include "presentation/EntryAccessText.h"
#include "presentation/EntryFind.h"
#include "presentation/GlyphMetrics.h"
#include "presentation/Palette.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPainter;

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

  // The first line shown. SetTopLine keeps it within 0 .. LastTopLine()
  // and repaints; it does not move the focus.
  int TopLine() const { return m_topLine; }
  void SetTopLine(int line);
  // The top line of the last page: the pane never scrolls past the page
  // that ends with the entry's last line (0 for an entry that fits).
  int LastTopLine() const;
  int LineCount() const { return m_lineCount; }
  // Whole lines that fit the pane's height.
  int VisibleLines() const;
  int32_t CurrentEntry() const { return m_currentEntry; }
  int FirstHitLine() const { return m_firstHitLine; }
  // Whether the entry shown has its hits marked.
  bool HitsMarked() const { return m_markHits; }
  int LineHeight() const;

  // Makes ready the glyphs and pictures of the lines in view, so that the
  // next paint only copies them (the window's first paint, prepared while
  // the window system maps the window).
  void PrepareToPaint() const;

  // The active view is drawn on the palette's paper, any other on its
  // inactive paper.
  void SetActiveView(bool active);
  // The palette the pane draws with (the light table until told); repaints.
  void SetColours(const Palette& palette);
  QColor Background() const { return m_background; }

  // What is shown: DisplayText and its line records (tests, export).
  const std::string& DisplayTextShown() const { return m_display; }
  const std::vector<LineRecord>& Lines() const { return m_lines; }
  // The entry's text as it is drawn, character by character (built when
  // first asked for after a load).
  const EntryAccessText& AccessText();

  // --- Finding (the window's find bar) ---
  // Marks the places where query is found, as full-text hits are marked,
  // and brings the first into view; the same query is found again in every
  // entry shown until EndFind. An empty query ends the find.
  void Find(const QString& query);
  // The next (or previous) place found, brought into view.
  void FindStep(bool forward);
  // The marks go; the full-text hits come back if they were marked.
  void EndFind();
  // "2 of 5", "Not found", or "" when not finding.
  QString FindStatus() const;

  // --- Selection: a press and a drag select text; a click without a drag
  // acts on what lies under it (on the release). ---
  bool HasSelection() const;
  QString SelectedText();
  // Puts the selection on the clipboard as rich text, HTML and plain text,
  // the part of the entry's rich text that shows it; the host is told to
  // let the clipboard change pass. False with nothing selected.
  bool CopySelection();

  // --- Keys for the links (cross-references, sounded words, speakers) ---
  // The next (or previous) link becomes the one the keys are on (framed),
  // brought into view; past the last, none.
  void StepLink(bool forward);
  int CurrentLink() const { return m_link; }
  // Presses the link the keys are on, as a click on it does.
  void FollowLink();
  // Plays the entry's pronunciation (its first sounded word); false when it
  // has none.
  bool PlayPronunciation();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A quick second click arrives as a double click: it is a click like the
  // first, so two quick clicks on a speaker play the word twice.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void ClickEntry(int x, int line);
  // Lays out what is to be shown: the places found while finding, else the
  // entry with or without its full-text hits.
  void LayOutShown(DiagnosticList* diagnostics);
  int LineOfOffset(std::size_t offset) const;
  void BringLineIntoView(int line);
  void ShowFindPlace();
  std::size_t CaretAtPoint(const QPoint& pos);
  void PressLink(int link);
  void DrawSelection(QPainter& painter);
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

  std::string m_display;       // what is laid out and drawn
  std::string m_plainDisplay;  // the entry without marks, where finding looks
  std::string m_hitsDisplay;   // the entry with its full-text hits, when marked
  std::vector<LineRecord> m_lines;
  std::unique_ptr<EntryAccessText> m_access;
  EntryFind m_find;
  // The selection: characters between the anchor and the caret.
  std::size_t m_selectionAnchor = 0;
  std::size_t m_selectionCaret = 0;
  bool m_pressed = false;
  bool m_dragging = false;
  QPoint m_pressPos;
  int m_link = -1;  // the link the keys are on
  int m_lineCount = 0;
  int m_topLine = 0;
  int m_firstHitLine = 0;
  int32_t m_currentEntry = -1;
  bool m_markHits = false;
  bool m_active = true;
  const Palette* m_colours = &PaletteOf(PaletteKind::Light);
  QColor m_background;
  bool m_syncingBar = false;
  int m_wheelRemainder = 0;
  // The focus came by Tab: keys leave it here, and a frame shows it.
  bool m_keyboardFocus = false;

  // Diagnostics found while loading or painting, waiting to be handed to
  // the host once the paint is over; those already shown for the entry.
  QStringList m_pendingDiagnostics;
  QStringList m_shownDiagnostics;
  int32_t m_diagnosedEntry = -1;
  bool m_flushQueued = false;
  QLabel* m_damagedNote = nullptr;
};

}  // namespace lexvra

/*
 * Lets assistive tools read the panes that draw themselves, and names the other controls. The
 * factory builds one accessible object for an entry pane or a headword list; it reads its widget
 * live and makes child objects for links or rows when a tool first asks for them. An
 * application-wide event filter names widgets as they are polished and shown, and puts a second
 * filter on the viewports of the two panes, which reports changes at paint time. Qt's registry
 * owns the child objects while their parents keep only ids, so children have to be deleted through
 * the registry.
 */
#include "app/Accessibility.h"

#include "app/CHeadView.h"
#include "app/core/DesktopSearch.h"
#include "engine/DictionaryFile.h"
#include "presentation/EntryAccessText.h"
#include "presentation/EntryCard.h"
#include "presentation/widgets/CHeadView2.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lexvra {

namespace {

// Names and descriptions of the controls that have no text of their own,
// by object name. The tool buttons are named from their tooltips instead.
struct ControlText {
  // Must equal the widget's objectName exactly, case included. A control renamed without its row
  // here falls back to its tooltip.
  const char* objectName;
  // Null leaves the accessible name alone, as for countText and lightButton, so the control is
  // still named by the text it shows.
  const char* name;
  const char* description;
};
const ControlText kControlTexts[] = {
    {"mainDialog", "Lexivara (Vantine Edition)", "The dictionary window"},
    {"searchEdit", "Search text",
     "A word, or a pattern with * and ?; in full-text search the first term"},
    {"termBEdit", "Second search term", "The second term of a full-text search"},
    {"countText", nullptr, "How many items the list holds"},
    {"progressBar", "Search progress", "How far the full-text search has read"},
    {"logo", "Lexivara (Vantine Edition)", "The dictionary's name"},
    {"cornerPicture", "Resize corner", "Drag to change the window's size"},
    {"sizeGrip", "Resize corner", "Drag to change the window's size"},
    {"paneSplitter", "Headwords and entry", "The headword list beside the entry"},
    {"splitBar", "Split bar",
     "Drag to change the widths of the list and the entry (Alt+< and Alt+>)"},
    {"headwordList", "Headwords", "The dictionary's headwords; the selected one's entry is shown"},
    {"entryPane", "Entry", "The entry of the selected headword"},
    {"optionsIcon", "Lexivara", "The program's icon"},
    {"coloursGroup", nullptr, "The colours the windows are drawn in"},
    {"followDesktopButton", nullptr, "Light or dark, as the desktop's colour scheme prefers"},
    {"lightButton", nullptr, "The light colours, whatever the desktop prefers"},
    {"darkButton", nullptr, "The dark colours, whatever the desktop prefers"},
    {"shortcutNote", "Look up the selected word",
     "How the desktop's shortcut for looking up the selected word is reached"},
    {"entryText", "Entry text", "The entry to copy or print; select part of it or nothing"},
    {"gamesWindow", "Games", "Anagrams, Baffle, Conundrum and Scramble"},
    {"activityList", "Activity", "The game to play"},
    {"gamePages", "Game", "The chosen game"},
    {"anagramsPage", "Anagrams", "The game Anagrams"},
    {"bafflePage", "Baffle", "The game Baffle"},
    {"conundrumPage", "Conundrum", "The game Conundrum"},
    {"scramblePage", "Scramble", "The game Scramble"},
    {"letterBox", "Letters", "The letters of the game"},
    {"playerWordsList", "Your words", "The words you found"},
    {"resultList", "Results", "The words of the letters; choose one to see its entry"},
    {"wordsBox", "Words", "How many words you found"},
    {"scoreBox", "Score", "Your score"},
    {"maxWordsBox", "Max words", "How many words there are"},
    {"maxScoreBox", "Max score", "The highest score there is"},
    {"instructionsPane", "Instructions", "How the game is played"},
    {"clockBar", "Time remaining", "The game's clock"},
    {"tickPicture", "Right", "The word is accepted"},
    {"crossPicture", "Wrong", "The word is not accepted"},
};

// Returns null for a widget the table does not list, which includes one with an empty object name.
// The pointer is into the static table and stays valid for the whole run.
const ControlText* TextFor(const QString& objectName) {
  for (const ControlText& c : kControlTexts) {
    if (objectName == QLatin1String(c.objectName)) return &c;
  }
  return nullptr;
}

// Gives a widget its name and description once it is shown, and follows a
// button's tooltip as it changes (the operator button's does).
class ControlNamer : public QObject {
 public:
  using QObject::QObject;

  // Only looks on: returning false lets the event go on to its widget. Watchers calls this
  // directly for events of the whole application, so the cheap test of the type comes before the
  // cast.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::ToolTipChange || type == QEvent::Polish) {
      if (auto* widget = qobject_cast<QWidget*>(watched)) Name(widget);
    }
    return false;
  }

 private:
  // A table row wins over a tooltip. For a widget in the table only empty fields are filled, so a
  // name set elsewhere stays and a repeated Show changes nothing.
  static void Name(QWidget* widget) {
    if (const ControlText* text = TextFor(widget->objectName())) {
      if (text->name && widget->accessibleName().isEmpty())
        widget->setAccessibleName(QString::fromUtf8(text->name));
      if (text->description && widget->accessibleDescription().isEmpty())
        widget->setAccessibleDescription(QString::fromUtf8(text->description));
      // Widgets in the table stop here, so a null name in their row is not filled from the tooltip
      // either.
      return;
    }
    // A button drawn as a picture says what its tooltip says.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const QString tip = widget->toolTip();
    if (button && button->text().isEmpty() && !tip.isEmpty()) {
      // Set without asking whether a name is already there, because a changed tooltip has to
      // replace the name made from the old one. The name loses the key in brackets; the
      // description keeps the full tooltip.
      widget->setAccessibleName(NameFromTooltip(tip));
      widget->setAccessibleDescription(tip);
    } else if (!tip.isEmpty() && widget->accessibleDescription().isEmpty()) {
      widget->setAccessibleDescription(tip);
    }
  }
};

QString FromUtf8(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Presses the pane where a mouse would: the line brought into view first.
void ClickPane(CHeadView2* pane, int line, int x) {
  if (line < pane->TopLine() || line >= pane->TopLine() + std::max(1, pane->VisibleLines()))
    pane->SetTopLine(line);
  const QPoint at(x, (line - pane->TopLine()) * pane->LineHeight() + pane->LineHeight() / 2);
  QWidget* target = pane->viewport();
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers at once, so the pane has dealt with the press before the release is built.
  // The release reuses the point worked out above and does not depend on what the press changed.
  QCoreApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
}

class EntryPaneAccessible;

// A cross-reference, a sounded word or a speaker of the shown entry.
class EntryLinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The range runs from first up to but not including end, as offsets into the pane's text. Equal
  // values mean that the link covers no text.
  EntryLinkAccessible(EntryPaneAccessible* pane, const AccessLink& link, int first, int end)
      : m_pane(pane), m_link(link), m_first(first), m_end(end) {}

  bool isValid() const override;
  // No QObject stands behind a link, so Qt's registry knows it only by its id and the pane has to
  // see to its deletion.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  // A link that covers text is named by its word. A sound link that covers none has nothing to
  // read on the screen, so its name says what pressing it does, with the word if there is one.
  QString text(QAccessible::Text t) const override {
    const QString word = FromUtf8(m_link.name);
    if (t == QAccessible::Name) {
      if (m_link.kind == AccessLink::Kind::CrossReference) return word;
      if (m_first == m_end)
        return word.isEmpty() ? QStringLiteral("Play the pronunciation")
                              : QStringLiteral("Play the pronunciation of %1").arg(word);
      return word;
    }
    if (t == QAccessible::Description) {
      return m_link.kind == AccessLink::Kind::CrossReference
                 ? QStringLiteral("Shows the entry of %1").arg(word)
                 : QStringLiteral("Plays the pronunciation");
    }
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override {
    return m_link.kind == AccessLink::Kind::CrossReference ? QAccessible::Link
                                                           : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.linked = m_link.kind == AccessLink::Kind::CrossReference;
    s.traversed = false;
    return s;
  }
  // Qt asks for the action interface through this call; without it a tool would find the link but
  // could not press it.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  const AccessLink& Link() const { return m_link; }

 private:
  // Not owned. The pane object deletes its links in its destructor, so they do not outlive it.
  EntryPaneAccessible* m_pane;
  // A copy, so it does not point into the pane's m_access, which Refresh replaces.
  AccessLink m_link;
  int m_first;  // its text in the pane's QString
  int m_end;
};

// The entry pane: a read-only document of the entry's text.
class EntryPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit EntryPaneAccessible(CHeadView2* pane)
      : QAccessibleWidget(pane, QAccessible::Document), m_pane(pane) {}
  ~EntryPaneAccessible() override { DropLinks(); }

  CHeadView2* Pane() const { return m_pane; }

  // The text, rebuilt when the pane shows something else; sends the events
  // that tell tools so.
  void Refresh() const {
    const std::string& display = m_pane->DisplayTextShown();
    // A cheap fingerprint compared in place of the text: entry, text size, line count, byte length
    // and the start of the last line. Methods that turn offsets into text or places call Refresh
    // first, so that the maps match what is shown.
    const Key key{m_pane->CurrentEntry(), m_pane->IsLargeText(), m_pane->LineCount(),
                  display.size(), m_pane->Lines().empty() ? 0u : m_pane->Lines().back().start};
    if (m_built && key == m_key) return;
    // The accessibility methods are const but the text is built on demand, so the cached members
    // are written through a non-const pointer.
    auto* self = const_cast<EntryPaneAccessible*>(this);
    // The links go first, since their offsets belong to the old text; child makes new ones at the
    // next request.
    self->DropLinks();
    self->m_key = key;
    self->m_built = true;
    self->m_access = BuildEntryAccessText(
        display.data(), display.size(), m_pane->Lines(), std::size_t(std::max(0, key.lines)),
        m_pane->IsLargeText() ? TextSize::Large : TextSize::Normal);
    self->m_text.clear();
    self->m_charOf.clear();
    self->m_offsetOf.clear();
    // Builds both maps along with the text, as one character may take two QString units. Two plain
    // letters and then a character outside the basic plane give m_offsetOf 0, 1, 2 and a closing
    // 4, and m_charOf 0, 1, 2, 2.
    for (std::size_t i = 0; i < m_access.chars.size(); ++i) {
      self->m_offsetOf.push_back(int(m_text.size()));
      const QString c = FromUtf8(m_access.chars[i].utf8);
      for (int k = 0; k < c.size(); ++k) self->m_charOf.push_back(int(i));
      self->m_text += c;
    }
    // The extra entry is the length of the text, so that a link ending with the last character can
    // still look up its end.
    self->m_offsetOf.push_back(int(m_text.size()));
    // Old offsets would point at other words in the new text, so the caret returns to the start
    // and the selections go.
    self->m_caret = 0;
    self->m_selections.clear();
  }

  QAccessibleInterface* child(int index) const override {
    Refresh();
    if (index < 0 || index >= int(m_access.links.size())) return nullptr;
    // All links are registered together, so m_links has the order and length of m_access.links and
    // one index serves both. Registering hands the object over to Qt; only the id is kept.
    if (m_links.empty()) {
      auto* self = const_cast<EntryPaneAccessible*>(this);
      for (const AccessLink& link : m_access.links) {
        auto* child =
            new EntryLinkAccessible(self, link, m_offsetOf[link.first], m_offsetOf[link.end]);
        self->m_links.push_back(QAccessible::registerAccessibleInterface(child));
      }
    }
    return QAccessible::accessibleInterface(m_links[std::size_t(index)]);
  }
  int childCount() const override {
    Refresh();
    return int(m_access.links.size());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < m_links.size(); ++i) {
      if (QAccessible::accessibleInterface(m_links[i]) == child) return int(i);
    }
    return -1;
  }
  // Takes screen coordinates, the same as rect gives, and returns the first link whose rectangle
  // holds the point.
  QAccessibleInterface* childAt(int x, int y) const override {
    const int n = childCount();
    for (int i = 0; i < n; ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // --- QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // An index out of range leaves both ends at 0, which is an empty selection.
    if (index >= 0 && index < m_selections.size()) {
      *start = m_selections[index].first;
      *end = m_selections[index].second;
    }
  }
  int selectionCount() const override { return int(m_selections.size()); }
  // Selections are kept in this object only and the pane is not told of them. Refresh comes first
  // so that the range is clamped to the present text; it may drop older selections.
  void addSelection(int start, int end) override {
    Refresh();
    m_selections.append(Clamped(start, end));
  }
  void removeSelection(int index) override {
    if (index >= 0 && index < m_selections.size()) m_selections.removeAt(index);
  }
  void setSelection(int index, int start, int end) override {
    if (index >= 0 && index < m_selections.size()) m_selections[index] = Clamped(start, end);
  }
  int cursorPosition() const override {
    Refresh();
    return m_caret;
  }
  void setCursorPosition(int position) override {
    Refresh();
    // The text's length is allowed, as the place after the last character. No character stands
    // there, so scrollToSubstring returns early and the pane does not move.
    m_caret = std::clamp(position, 0, int(m_text.size()));
    scrollToSubstring(m_caret, m_caret);
  }
  QString text(int start, int end) const override {
    Refresh();
    const auto range = Clamped(start, end);
    return m_text.mid(range.first, range.second - range.first);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) {
      Refresh();
      return m_text;
    }
    return QAccessibleWidget::text(t);
  }
  int characterCount() const override {
    Refresh();
    return int(m_text.size());
  }
  QRect characterRect(int offset) const override {
    Refresh();
    if (offset < 0 || offset >= int(m_charOf.size())) return QRect();
    const AccessChar& c = m_access.chars[std::size_t(m_charOf[std::size_t(offset)])];
    const int lineHeight = m_pane->LineHeight();
    // A character above the top line gets a negative y, so its rectangle lies outside the viewport
    // instead of being clipped to it.
    const QPoint topLeft(c.x, (c.line - m_pane->TopLine()) * lineHeight);
    return QRect(m_pane->viewport()->mapToGlobal(topLeft), QSize(std::max(1, c.width), lineHeight));
  }
  int offsetAtPoint(const QPoint& point) const override {
    Refresh();
    const QPoint local = m_pane->viewport()->mapFromGlobal(point);
    // Has to come before the division: with a height of 20, a y of -5 divides to 0 and would be
    // taken for the top line.
    if (local.y() < 0) return -1;
    const int line = m_pane->TopLine() + local.y() / m_pane->LineHeight();
    for (std::size_t i = 0; i < m_access.chars.size(); ++i) {
      const AccessChar& c = m_access.chars[i];
      if (c.line == line && local.x() >= c.x && local.x() < c.x + c.width) return m_offsetOf[i];
    }
    return -1;
  }
  void scrollToSubstring(int start, int end) override {
    Q_UNUSED(end);
    Refresh();
    if (start < 0 || start >= int(m_charOf.size())) return;
    // Only the start is brought into view; a range over several lines may end below the pane.
    const int line = m_access.chars[std::size_t(m_charOf[std::size_t(start)])].line;
    if (line < m_pane->TopLine() || line >= m_pane->TopLine() + m_pane->VisibleLines())
      m_pane->SetTopLine(line);
  }
  // The text is a single run without attributes, so the range is the whole text whatever offset is
  // asked for.
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    Q_UNUSED(offset);
    return QString();
  }

  // Drawn lines: the link's rectangle in screen coordinates.
  QRect LinkRect(const AccessLink& link, int first, int end) const {
    QRect r;
    // The union may span lines: a link broken over two lines gets one box around both parts.
    for (int i = first; i < end; ++i) r = r.united(characterRect(i));
    if (r.isNull()) {
      const int lineHeight = m_pane->LineHeight();
      // A link that covers no text leaves the rectangle null and gets a box 15 wide centred on its
      // x: for a link at 40 it runs from 33 to 47.
      const QPoint at(link.x - 7, (link.line - m_pane->TopLine()) * lineHeight);
      r = QRect(m_pane->viewport()->mapToGlobal(at), QSize(15, lineHeight));
    }
    return r;
  }
  bool Holds(const EntryLinkAccessible* link) const {
    for (const QAccessible::Id id : m_links) {
      if (QAccessible::accessibleInterface(id) == link) return true;
    }
    return false;
  }

 private:
  struct Key {
    int32_t entry;
    bool large;
    int lines;
    std::size_t size;
    uint32_t lastStart;
    bool operator==(const Key& o) const {
      return entry == o.entry && large == o.large && lines == o.lines && size == o.size &&
             lastStart == o.lastStart;
    }
  };

  QPair<int, int> Clamped(int start, int end) const {
    const int n = int(m_text.size());
    // A negative end stands for the end of the text, and a range given backwards becomes empty at
    // its start. With n = 10, (4, -1) gives (4, 10) and (8, 3) gives (8, 8).
    if (end < 0 || end > n) end = n;
    start = std::clamp(start, 0, n);
    return {start, std::max(start, end)};
  }
  void DropLinks() {
    // This deletes the object as well as its registration, so the ids are dead afterwards and the
    // list is cleared.
    for (const QAccessible::Id id : m_links) QAccessible::deleteAccessibleInterface(id);
    m_links.clear();
  }

  // Turns null when the widget is destroyed, which the links notice through Pane.
  QPointer<CHeadView2> m_pane;
  bool m_built = false;
  Key m_key{};
  EntryAccessText m_access;
  QString m_text;
  std::vector<int> m_charOf;    // QString offset -> character
  std::vector<int> m_offsetOf;  // character -> QString offset (one more at the end)
  std::vector<QAccessible::Id> m_links;
  int m_caret = 0;
  QList<QPair<int, int>> m_selections;
};

bool EntryLinkAccessible::isValid() const {
  return m_pane && m_pane->Pane() && m_pane->Holds(this);
}

QAccessibleInterface* EntryLinkAccessible::parent() const {
  return m_pane;
}

QRect EntryLinkAccessible::rect() const {
  return isValid() ? m_pane->LinkRect(m_link, m_first, m_end) : QRect();
}

void EntryLinkAccessible::doAction(const QString& action) {
  if (action != pressAction() || !isValid()) return;
  // The click may replace the entry and with it this object: nothing of it
  // is used after.
  ClickPane(m_pane->Pane(), m_link.line, m_link.x);
}

class HeadwordListAccessible;

// One visible row of the headword list.
class HeadwordRowAccessible : public QAccessibleInterface {
 public:
  HeadwordRowAccessible(HeadwordListAccessible* list, int row) : m_list(list), m_row(row) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override;

 private:
  HeadwordListAccessible* m_list;
  // A place in the view, not an entry: row 0 is the top row shown, and after a scroll the same
  // object gives another headword.
  int m_row;
};

class HeadwordListAccessible : public QAccessibleWidget {
 public:
  explicit HeadwordListAccessible(CHeadView* list)
      : QAccessibleWidget(list, QAccessible::List), m_list(list) {}
  ~HeadwordListAccessible() override {
    for (const QAccessible::Id id : m_rows) QAccessible::deleteAccessibleInterface(id);
  }

  CHeadView* List() const { return m_list; }

  // Rows with an entry, from the top row down.
  int RowCount() const {
    // Stops at the first row without an entry, so the rows counted run from 0 without a gap. A
    // list with room for 20 rows but only 3 entries gives 3.
    int n = 0;
    while (n < std::max(0, int(m_list->VisibleRows())) && m_list->EntryAtRow(n) >= 0) ++n;
    return n;
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= RowCount()) return nullptr;
    auto* self = const_cast<HeadwordListAccessible*>(this);
    // Objects are made up to the index asked for, so m_rows[i] is row i. They are kept when the
    // list gets shorter; isValid and indexOfChild then treat those past RowCount as absent.
    while (int(m_rows.size()) <= index)
      self->m_rows.push_back(QAccessible::registerAccessibleInterface(
          new HeadwordRowAccessible(self, int(m_rows.size()))));
    return QAccessible::accessibleInterface(m_rows[std::size_t(index)]);
  }
  int childCount() const override { return RowCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
      if (QAccessible::accessibleInterface(m_rows[i]) == child)
        return int(i) < RowCount() ? int(i) : -1;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = m_list->viewport()->mapFromGlobal(QPoint(x, y));
    // Without this test a point beside or above the rows would be divided into a row number all
    // the same.
    if (!m_list->viewport()->rect().contains(local)) return nullptr;
    return child(local.y() / m_list->RowHeight());
  }

  QString Headword(int row) const {
    const int32_t entry = m_list->EntryAtRow(row);
    DictionaryFile* dict = m_list->Dictionary();
    if (entry < 0 || !dict) return QString();
    std::string buffer(kEntryTextSize, '\0');
    uint16_t length = 0;
    // The markup comes back with its length and only that much is converted. A failed read gives
    // an empty name.
    if (dict->GetEntryText(&buffer[0], entry, EntryForm::Headword, &length) != DictStatus::Ok)
      return QString();
    return FromUtf8(MarkupToPlainText(buffer.data(), length));
  }

 private:
  QPointer<CHeadView> m_list;
  std::vector<QAccessible::Id> m_rows;
};

bool HeadwordRowAccessible::isValid() const {
  return m_list && m_list->List() && m_row < m_list->RowCount();
}

QAccessibleInterface* HeadwordRowAccessible::parent() const {
  return m_list;
}

QString HeadwordRowAccessible::text(QAccessible::Text t) const {
  if (!isValid() || t != QAccessible::Name) return QString();
  return m_list->Headword(m_row);
}

QRect HeadwordRowAccessible::rect() const {
  if (!isValid()) return QRect();
  CHeadView* list = m_list->List();
  const int height = list->RowHeight();
  return QRect(list->viewport()->mapToGlobal(QPoint(0, m_row * height)),
               QSize(list->viewport()->width(), height));
}

QAccessible::State HeadwordRowAccessible::state() const {
  QAccessible::State s;
  s.selectable = true;
  // CursorRow is compared only for a row that exists; one past the end is reported as selectable
  // and no more.
  if (isValid() && m_row == m_list->List()->CursorRow()) {
    s.selected = true;
    s.active = true;
  }
  return s;
}

// Tells tools when the pane shows another entry or the list moves its
// cursor: both are seen at their next paint.
class ChangeWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // While no tool listens, no text is built and no state is recorded, so the next paint with a
    // tool active is compared with the state last told.
    if (event->type() != QEvent::Paint || !QAccessible::isActive()) return false;
    auto* viewport = qobject_cast<QWidget*>(watched);
    QWidget* owner = viewport ? viewport->parentWidget() : nullptr;
    if (auto* pane = qobject_cast<CHeadView2*>(owner)) {
      State& last = m_state[pane];
      const State now{pane->CurrentEntry(), pane->LineCount(), 0};
      // The line count is compared too, so the same entry broken into a different number of lines
      // also counts as a change. The third field is not used for the pane.
      if (now.a != last.a || now.b != last.b) {
        last = now;
        // A text update carries the text it replaces and the new one; a
        // plain event of that type is read as one by the bridge.
        QString text;
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pane)) {
          // Asking for the count makes the accessible object refresh itself, so its text and links
          // are already the new ones when the events below go out.
          if (QAccessibleTextInterface* t = iface->textInterface())
            text = t->text(0, t->characterCount());
        }
        // The position is 0 because the whole text is replaced; at the first report the old text
        // is empty.
        QAccessibleTextUpdateEvent changed(pane, 0, m_text.value(pane), text);
        m_text.insert(pane, text);
        QAccessible::updateAccessibility(&changed);
        QAccessibleEvent reorder(pane, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
      }
    } else if (auto* list = qobject_cast<CHeadView*>(owner)) {
      State& last = m_state[list];
      // Top row, cursor row and number of items, so scrolling, moving the cursor and a changed
      // count are all reported.
      const State now{list->TopRow(), list->CursorRow(), list->ItemCount()};
      if (now.a != last.a || now.b != last.b || now.c != last.c) {
        last = now;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        QAccessibleEvent reorder(list, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
        // When the cursor row is outside the rows shown, child returns null and only the reorder
        // event is sent.
        if (QAccessibleInterface* row = iface ? iface->child(list->CursorRow()) : nullptr) {
          QAccessibleEvent selected(row, QAccessible::Selection);
          QAccessible::updateAccessibility(&selected);
        }
      }
    }
    return false;
  }

 private:
  struct State {
    // A widget not seen before is compared with -2, so a first value of -1 or 0 already counts as
    // a change.
    int32_t a = -2, b = -2, c = -2;
  };
  QHash<QObject*, State> m_state;
  QHash<QObject*, QString> m_text;  // the pane's text as last told
};

class Watchers : public QObject {
 public:
  // Both filters are members and also children of this object. Members are destroyed before the
  // QObject base deletes its children and take themselves off its list, so they are not deleted
  // twice.
  explicit Watchers(QObject* parent) : QObject(parent), m_namer(this), m_changes(this) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The panes' viewports are watched from when they are first polished.
    if (event->type() == QEvent::Polish) {
      QWidget* widget = qobject_cast<QWidget*>(watched);
      if (widget && (qobject_cast<CHeadView2*>(widget) || qobject_cast<CHeadView*>(widget))) {
        // The contents of a scroll area are painted through its viewport, so the watcher has to
        // sit there and not on the pane.
        auto* area = static_cast<QAbstractScrollArea*>(widget);
        area->viewport()->removeEventFilter(&m_changes);
        area->viewport()->installEventFilter(&m_changes);
      }
    }
    return m_namer.eventFilter(watched, event);
  }

 private:
  ControlNamer m_namer;
  ChangeWatcher m_changes;
};

}  // namespace

namespace {

// Whether `text` names a key as the tooltips do: "Alt+...", "Ctrl+...",
// "Shift+...", "F" and digits, "Enter" or "Esc".
bool IsKeyName(QStringView text) {
  // Only the beginning is tested, so whatever follows the modifier passes, as in "Alt+Left".
  for (const char* modifier : {"Alt+", "Ctrl+", "Shift+"}) {
    if (text.startsWith(QLatin1StringView(modifier))) return true;
  }
  if (text == QLatin1StringView("Enter") || text == QLatin1StringView("Esc")) return true;
  // The F needs digits and nothing else after it: "F3" is a key, "F" and "Find" are not.
  if (text.size() < 2 || text[0] != QLatin1Char('F')) return false;
  for (QChar c : text.mid(1)) {
    if (!c.isDigit()) return false;
  }
  return true;
}

}  // namespace

QString NameFromTooltip(const QString& tooltip) {
  // The key in brackets that ends the tooltip goes: the first "(" after
  // which the text up to the closing ")" names a key (a key's name holds no
  // ")"), with the spaces around it. Read by hand: a regular expression
  // would be compiled at every start for fourteen tooltips.
  const QStringView text(tooltip);
  qsizetype end = text.size();
  while (end > 0 && text[end - 1].isSpace()) --end;
  if (end > 0 && text[end - 1] == QLatin1Char(')')) {
    const qsizetype close = end - 1;
    // Starts just past an earlier closing bracket, so that an earlier pair is left alone. Without
    // one, lastIndexOf gives -1 and the search starts at 0.
    const qsizetype after = text.left(close).lastIndexOf(QLatin1Char(')')) + 1;
    for (qsizetype open = after; open < close; ++open) {
      // In "Back (Alt+B)" close is 11 and open reaches 5; the 11 - 5 - 1 = 5 characters from 6 on
      // are "Alt+B", so "Back" is returned. "Find (all)" names no key and stays whole.
      if (text[open] != QLatin1Char('(') || !IsKeyName(text.mid(open + 1, close - open - 1))) {
        continue;
      }
      return text.left(open).toString().trimmed();
    }
  }
  return tooltip.trimmed();
}

// The type of the object decides, not the class name in key. Null for other objects lets Qt go on
// to its own factories.
QAccessibleInterface* CreateAccessibleInterface(const QString& key, QObject* object) {
  Q_UNUSED(key);
  if (auto* pane = qobject_cast<CHeadView2*>(object)) return new EntryPaneAccessible(pane);
  if (auto* list = qobject_cast<CHeadView*>(object)) return new HeadwordListAccessible(list);
  return nullptr;
}

void InstallAccessibility(QApplication* app) {
  QAccessible::installFactory(&CreateAccessibleInterface);
  // The application is the parent of the filter, so it lives as long as the events it watches.
  app->installEventFilter(new Watchers(app));
}

}  // namespace lexvra

// BrowseSession: what the user is browsing in the main window, and every
// decision the window makes about it. It owns the search mode and operator,
// the search text, the headword list's state (HeadListModel), the history
// (HistoryRing) and the display request being served; it knows which entry
// the entry pane shows. Platform-free: no Qt; nothing throws.
//
// Each act of the user is one operation (typed text, a mode switch, the
// operator, a full-text search, Back, a click in the list or the entry, a
// quick lookup, a games word, a relayout). It changes the session and returns
// the BrowseView the window is to render: whether the list moved, the count
// text, the entry to show and whether to mark hits in it, the search text to
// show, and whether the full-text controls change. The widgets render that
// view and report events back; they decide nothing themselves.
//
// History is decided in one place (Display): an entry joins the history
// when the user settles on it, by an act that means it (Enter, a click in
// the list or the entry, a cross-reference, a quick lookup, a games word,
// the start entry) or by a pause in typing (TypingPaused); the entry the
// user was reading then joins first. Typing, list keys, the wheel, a new
// layout and Back and Forward themselves record nothing, so the history
// holds the entries read, not every prefix typed or row passed.
#pragma once

#include "app/core/BrowseHistory.h"
#include "app/core/HeadListModel.h"
#include "app/core/HistoryRing.h"
#include "app/core/WordLists.h"
#include "engine/DictionaryFile.h"
#include "engine/Lookup.h"
#include "engine/Suggestions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lexvra {

// Why the list moves or an entry is shown.
enum class DisplayReason {
  SearchText,      // the list follows the search text (typing, Enter)
  Start,           // the start entry
  SearchMode,      // a switch to full-text mode shows the last result
  FullText,        // a full-text search's result
  Back,            // the Back command
  CrossReference,  // a click on a numbered cross-reference in the entry
  EntryWord,       // a click on another word in the entry
  QuickLookup,     // a word copied in another program
  GamesWord,       // a word clicked in the games window
  ListCursor,      // a key or a scroll moved the list's cursor
  ListClick,       // a click on a row of the list
  Relayout,        // the entry laid out again (window, pane width, text size)
  Forward,         // the Forward command
  Kept,            // a word of the History list or of a word list
  Suggestion,      // a suggestion of the suggestion line
};

// What an act asks to be shown, with the flags that say how: an entry to
// put at the top of the full list, or none (the list as the act left it).
// Made by the operation that asks and consumed by the same operation when it
// is served, so no flag outlives the act that set it.
struct DisplayRequest {
  DisplayReason reason = DisplayReason::SearchText;
  // The requested entry; -1: none, the list follows the search text.
  int32_t entry = -1;
  // The user settles on the entry shown: it joins the history, after the
  // entry that was on screen until then.
  bool commit = false;
  // Shown even with Instant entry display off (Back, Forward, a
  // cross-reference).
  bool forceDisplayOnce = false;
  // Shown even with Instant entry display off (quick lookup, the games).
  bool quickLookupActive = false;
};

// What the window renders after an operation. The list's rows are those of
// BrowseSession::List(); the snapshot here is what it holds after the act.
struct BrowseView {
  struct List {
    bool changed = false;  // repaint the list and set its thumb
    int thumbMode = HeadListModel::kThumbFollow;
    bool allEntries = true;
    int32_t itemCount = 0;
    int32_t topRow = 0;
    int32_t cursorRow = 0;
  };
  List list;

  // The count text under the list, when it changed.
  bool countChanged = false;
  std::string countText;

  // The entry to show in the entry pane (-1: the pane stays as it is), with
  // the full-text hits marked or not. committed: the entry shown joined the
  // history.
  int32_t display = -1;
  bool markHits = false;
  bool committed = false;

  // The pause after which typing settles on the entry shown: Start (again)
  // the timer that calls TypingPaused, Stop it, or leave it as it is.
  enum class PauseTimer { Keep, Start, Stop };
  PauseTimer pauseTimer = PauseTimer::Keep;

  // Text to show in the search box (Windows-1252) without starting a search.
  bool searchTextChanged = false;
  std::string searchText;

  // The search mode changed: show or hide the full-text controls.
  bool modeChanged = false;

  // A message for the user (a full-text search that found nothing or
  // failed), with its caption.
  std::string message;
  std::string caption;
  bool warning = false;

  // The suggestion line, when it changed: the word (UTF-8) that finds no
  // entry beginning with it, and the headwords spelled most like it ("" and
  // none: the line goes).
  struct Suggested {
    int32_t entry;
    std::string word;  // UTF-8
  };
  bool suggestionsChanged = false;
  std::string suggestFor;
  std::vector<Suggested> suggestions;

  // Whether the entry shown is in the current word list (the star), when
  // that may have changed.
  bool starChanged = false;
  bool starred = false;
  // The History list or the word lists changed (the window saves them and
  // refreshes their windows).
  bool userHistoryChanged = false;
  bool wordListsChanged = false;
};

// A full-text query as PrepareFullTextSearch leaves it.
struct FullTextQuery {
  std::string termA;
  std::string termB;
  TermOperator op = TermOperator::And;
};

class BrowseSession {
 public:
  // Characters of the search text that the list follows, and of each
  // full-text term.
  static constexpr std::size_t kSearchTextLimit = 49;
  static constexpr std::size_t kTermLimit = 29;
  // Quiet time after typing before the entry shown joins the history.
  static constexpr int kTypingPauseMs = 1000;

  // Starts in headword mode with the operator AND, before the dictionary is
  // open: every operation but the list's arithmetic returns an empty view
  // until Start.
  explicit BrowseSession(DictionaryFile& dict);
  BrowseSession(const BrowseSession&) = delete;
  BrowseSession& operator=(const BrowseSession&) = delete;

  // The dictionary is open with entryCount entries: the full list with
  // startEntry at its top, shown in the entry pane. The start entry is the
  // history's first item. instantEntryDisplay is the setting: whether
  // moving the list's cursor shows the entry under it.
  BrowseView Start(int32_t entryCount, int32_t startEntry, bool instantEntryDisplay);
  bool Started() const { return m_started; }

  // --- The search bar ------------------------------------------------------
  // The search text (edit 1033, term A in full-text mode) changed by typing
  // (or by a paste, or by the panes' typed letters): in headword mode the
  // list follows it; in full-text mode only the text is kept. Asks for the
  // typing pause.
  BrowseView TypedText(const std::string& text);
  // The typing pause ran out with no other act: in headword mode the entry
  // shown joins the history (unless the search text is empty).
  BrowseView TypingPaused();
  // Alt+S and the two mode buttons. Entering full-text mode lists the last
  // result (the list stays as it is when there is none) and keeps the entry
  // shown until a search runs.
  BrowseView ToggleSearchMode();
  // Alt+Q: AND, OR, NOT in turn. The window shows the operator's faces.
  void CycleOperator();
  // Enter and the search button in headword mode: the list follows the
  // search text again.
  BrowseView FollowSearchText();
  // In full-text mode, the prepared terms of Enter (term A the search text,
  // term B termB, each cut to kTermLimit characters first). False when
  // there is nothing to search: then nothing at all happens.
  bool PrepareFullTextSearch(const std::string& termB, FullTextQuery* query) const;
  // Runs the query (progress receives the scan's positions). Hits are
  // marked from now on. Entries found become the list and the saved result;
  // none found, or a search that failed, brings back the saved result, with
  // the message "No matches" or the reason of the failure.
  BrowseView RunFullTextSearch(const FullTextQuery& query, const ProgressCallback& progress);

  // --- Entries asked for -----------------------------------------------------
  // Back: the history's current entry when the pane has moved away from it
  // (the user read on without settling), else the one before it; Forward:
  // the one after it. Each leaves full-text mode, shows the entry whatever
  // Instant entry display says, with its headword in the search box, and
  // records nothing. Nothing when there is none that way.
  BrowseView Back();
  BrowseView Forward();
  bool CanGoBack() const;
  bool CanGoForward() const { return m_history.CanStepForward(); }
  // A click on a cross-reference to entry `entry` in the entry pane: leaves
  // full-text mode and shows the entry, whatever Instant entry display says,
  // with its headword in the search box.
  BrowseView FollowCrossReference(int32_t entry);
  // A click on any other word of the entry: looked up with the entry
  // click's ladder; when found, leaves full-text mode, stops marking hits,
  // moves the list to the entry and writes the word into the search box.
  BrowseView ClickEntryWord(const std::string& word);
  // A word copied in another program (quick lookup) or clicked in the games
  // window: looked up with that ladder and shown whatever Instant entry
  // display says, with the word in the search box; a word in no index goes
  // into the search box, whose prefix ladder moves the list (headword mode).
  BrowseView QuickLookup(const std::string& word);
  BrowseView GamesWord(const std::string& word);

  // --- The headword list -----------------------------------------------------
  // The list alone, the cursor on row 0 and the entry pane as it is: all
  // entries from `entry` at the top, or the `count` members of the match
  // set from rank `first`.
  BrowseView ShowAllFrom(int32_t entry);
  BrowseView ShowHits(int32_t count, int32_t first = 0);
  // Whole rows that fit the list.
  void SetVisibleRows(int32_t rows) { m_list.SetVisibleRows(rows); }
  // A navigation key in the list (or in the search box): the cursor moves,
  // and the entry under it is shown when Instant entry display is on.
  BrowseView ListKey(HeadListModel::Key key);
  // A scroll request of the list's bar (HeadListModel::ScrollCode).
  BrowseView ListScroll(int code, int thumbPosition);
  // A click on visible row `row`: the cursor goes there and its entry, if
  // the row holds one, is shown whatever Instant entry display says.
  BrowseView ListClick(int32_t row);
  // One wheel step (+1 down the list, -1 up): the rows move, the cursor stays
  // on the item it is on (it may leave the view) and nothing else changes.
  BrowseView ListWheel(int direction);

  // Why the window lays an entry out again. In each case the entry shown is
  // shown again as it is, and nothing is recorded.
  enum class LayoutChange {
    Window,     // the window's controls were placed again
    EntryPane,  // the entry pane's width changed
    TextSize,   // the text size changed
  };
  BrowseView Relayout(LayoutChange why);

  // What the entry pane shows after it was asked to show an entry (-1 when
  // it could not show it).
  void EntryShown(int32_t entry) { m_shown = entry; }

  // --- What the user keeps -----------------------------------------------------
  // The History list (every entry shown while Keep history is on, newest
  // first, with the time) and the word lists; the window loads and saves
  // their files (app/core/UserFiles.h).
  BrowseHistory& UserHistory() { return m_userHistory; }
  const BrowseHistory& UserHistory() const { return m_userHistory; }
  WordLists& Lists() { return m_lists; }
  const WordLists& Lists() const { return m_lists; }
  // The "Keep history" setting: off, nothing more is recorded.
  void SetKeepHistory(bool on) { m_keepHistory = on; }
  bool KeepHistory() const { return m_keepHistory; }
  // Seconds since 1970 for the History list's times (tests set a clock of
  // their own); the system clock by default.
  void SetClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }
  // "Clear history": the History list empties (Back keeps its ring).
  BrowseView ClearUserHistory();
  // Shows item `index` of the History list, or word `index` of a word list:
  // its entry (found again by its headword when the dictionary changed),
  // whatever Instant entry display says, at the top of the full list.
  // Nothing when the word has no entry any more.
  BrowseView ShowHistoryItem(std::size_t index);
  BrowseView ShowListWord(const std::string& list, std::size_t index);
  // The star: the entry shown goes into the current word list (a new
  // "Favourites" when there is none), or out of it when it is there.
  BrowseView ToggleStar();
  bool ShownEntryStarred() const;
  // The view of a change the window made to the word lists (created,
  // renamed, deleted, imported, the current one chosen): the star again.
  BrowseView ListsChanged();

  // --- Suggestions ---------------------------------------------------------------
  // Typed text whose fold begins no headword, and a copied word that finds
  // no entry, show the suggestion line; choosing suggestion `index` shows
  // its entry with the word in the search box. The suggestions over the
  // dictionary are built at the first need (tens of milliseconds) or by
  // PrepareSuggestions.
  BrowseView ShowSuggestion(std::size_t index);
  const std::vector<BrowseView::Suggested>& Suggestions() const { return m_suggestions; }
  void PrepareSuggestions();

  // --- What the session holds --------------------------------------------------
  const HeadListModel& List() const { return m_list; }
  // The entry under the list's cursor, as last followed; -1 before.
  int32_t ListEntry() const { return m_listEntry; }
  // The entry the pane shows (-1 none).
  int32_t ShownEntry() const { return m_shown; }
  int32_t EntryCount() const { return m_entryCount; }
  bool FullTextMode() const { return m_fullTextMode; }
  int Operator() const { return m_operator; }  // 0 AND, 1 OR, 2 NOT
  bool HitMarking() const { return m_hitMarking; }
  int32_t CurrentHitCount() const { return m_currentHitCount; }
  const std::string& SearchText() const { return m_searchText; }
  const HistoryRing& History() const { return m_history; }
  bool InstantEntryDisplay() const { return m_instantEntryDisplay; }
  // The entry at list position top row + row, -1 for none.
  int32_t EntryAtRow(int32_t row) const;
  // The search-box text for entry: its headword without the homograph
  // number, in Windows-1252; "" when it cannot be read.
  std::string HeadwordText(int32_t entry);

  // Test hook: the list's state, to put it where a test needs it.
  HeadListModel& TEST_List() { return m_list; }

 private:
  // Serves request: a requested entry goes to the top of the full list;
  // otherwise the list follows the search text. Then the cursor goes to row
  // 0 and FollowCursor decides what is shown.
  void Serve(const DisplayRequest& request, BrowseView* view);
  // Sets the entry under the cursor and shows it when Instant entry display
  // is on or the request forces it.
  void FollowCursor(const DisplayRequest& request, BrowseView* view);
  // The one place that shows an entry and decides what the history records.
  void Display(int32_t entry, const DisplayRequest& request, BrowseView* view);
  // The user settles on entry: it joins the history.
  void Settle(int32_t entry);
  // Back and Forward: shows the entry reached.
  void Revisit(int32_t entry, DisplayReason reason, BrowseView* view);
  BrowseView LookUpWord(const std::string& word, LookupLadder ladder, DisplayReason reason);
  // The lookups share the match set with the list: when the list shows
  // members and a lookup did not replace them, they are marked again.
  void RestoreListMatches();
  void AllFrom(int32_t entry, BrowseView* view);
  void ShowCount(int32_t n, BrowseView* view) const;
  void ShowSearchText(const std::string& text, BrowseView* view);
  void LeaveFullTextMode(BrowseView* view);
  void ListChanged(int thumbMode, BrowseView* view) const;
  // The suggestion line for a word (Windows-1252) that finds no entry, or
  // none ("").
  void Suggest(const std::string& word, BrowseView* view);
  // The suggestion line for the search text: shown when its fold begins no
  // headword, gone otherwise.
  void SuggestForSearchText(BrowseView* view);
  // What an entry shown means for the History list and the star.
  void Kept(int32_t entry, DisplayReason reason, BrowseView* view);
  // Shows a kept word's entry.
  BrowseView ShowKept(const ListWord& word);

  DictionaryFile& m_dict;
  HeadListModel m_list;
  HistoryRing m_history;
  bool m_started = false;
  bool m_instantEntryDisplay = true;
  int32_t m_entryCount = kMaxEntries;
  int32_t m_currentHitCount = 0;
  int32_t m_listEntry = -1;
  int32_t m_shown = -1;
  bool m_fullTextMode = false;
  int m_operator = 0;
  bool m_hitMarking = false;
  std::string m_searchText;
  std::string m_savedTermA;
  // What the members the list shows came from, to mark them again.
  enum class ListMatches { None, Pattern, FullText };
  ListMatches m_listMatches = ListMatches::None;
  std::string m_listPattern;

  BrowseHistory m_userHistory;
  WordLists m_lists;
  bool m_keepHistory = true;
  std::function<int64_t()> m_clock;
  std::string m_shownWord;  // the headword of the entry shown (UTF-8)
  // The newest item of the History list came from typing or the list's
  // cursor, at this time: the next such display within a few seconds takes
  // its place, so that a word typed leaves one item, not one for each of its
  // starts.
  bool m_passingItem = false;
  int64_t m_passingTime = 0;
  std::unique_ptr<SpellingSuggester> m_suggester;
  std::string m_suggestFor;
  std::vector<BrowseView::Suggested> m_suggestions;
};

}  // namespace lexvra

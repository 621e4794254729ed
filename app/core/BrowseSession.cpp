#include "app/core/BrowseSession.h"

#include "engine/SearchTerms.h"

#include <cstdio>

namespace lexvra {

BrowseSession::BrowseSession(DictionaryFile& dict) : m_dict(dict), m_list(kMaxEntries) {}

BrowseView BrowseSession::Start(int32_t entryCount, int32_t startEntry, bool instantEntryDisplay) {
  m_started = true;
  m_entryCount = entryCount;
  m_currentHitCount = entryCount;
  m_instantEntryDisplay = instantEntryDisplay;
  m_dict.ResetSavedMatchSet();
  m_history.Clear();
  BrowseView view;
  // Shown whatever Instant entry display says, with nothing before it to
  // record.
  DisplayRequest request{DisplayReason::Start, startEntry};
  request.skipHistoryOnce = true;
  Serve(request, &view);
  // The start entry is the history's first item: Back from the next entry
  // returns to it, and Back from the start entry shows it again.
  if (startEntry >= 0) m_history.Record(startEntry);
  return view;
}

// --- What is shown -------------------------------------------------------------

int32_t BrowseSession::EntryAtRow(int32_t row) const {
  const int32_t position = m_list.TopRow() + row;
  if (position < 0 || position >= m_list.ItemCount()) return -1;
  if (m_list.AllEntries()) return position < m_entryCount ? position : -1;
  int32_t entry = -1;
  if (m_dict.GetNthMatch(position, &entry) != DictStatus::Ok) return -1;
  return entry;
}

void BrowseSession::Display(int32_t entry, const DisplayRequest& request, BrowseView* view) {
  // The entry on screen until now is what the history keeps, also when it is
  // shown again (the ring stores no entry twice in a row); nothing shown (-1)
  // is no entry to go back to.
  if (!request.skipHistoryOnce && m_shown >= 0) {
    m_history.Record(m_shown);
    view->recordHistory = true;
  }
  m_shown = entry;
  view->display = entry;
  view->markHits = m_hitMarking;
  Kept(entry, request.reason, view);
}

void BrowseSession::FollowCursor(const DisplayRequest& request, BrowseView* view) {
  m_listEntry = EntryAtRow(m_list.CursorRow());
  // Back, quick lookup, the games window and a followed cross-reference show
  // their entry whatever the Instant entry display setting says.
  const bool show = m_instantEntryDisplay || request.forceDisplayOnce ||
                    request.quickLookupActive || request.skipHistoryOnce;
  if (show && m_listEntry >= 0) Display(m_listEntry, request, view);
}

void BrowseSession::ListChanged(int thumbMode, BrowseView* view) const {
  view->list.changed = true;
  view->list.thumbMode = thumbMode;
  view->list.allEntries = m_list.AllEntries();
  view->list.itemCount = m_list.ItemCount();
  view->list.topRow = m_list.TopRow();
  view->list.cursorRow = m_list.CursorRow();
}

void BrowseSession::AllFrom(int32_t entry, BrowseView* view) {
  m_list.SetAllEntries(true);
  m_list.SetItemCount(m_entryCount);
  m_list.SetTopRow(entry);
  ShowCount(m_entryCount, view);
  ListChanged(HeadListModel::kThumbFollow, view);
}

void BrowseSession::ShowCount(int32_t n, BrowseView* view) const {
  char text[48];
  std::snprintf(text, sizeof text, "%ld %s", static_cast<long>(n),
                m_list.AllEntries() ? "entries" : "search hits");
  view->countChanged = true;
  view->countText = text;
}

void BrowseSession::ShowSearchText(const std::string& text, BrowseView* view) {
  m_searchText = text;
  view->searchTextChanged = true;
  view->searchText = text;
}

void BrowseSession::Serve(const DisplayRequest& request, BrowseView* view) {
  if (!m_started) return;
  if (request.entry >= 0) {
    // An entry asked for by name: the suggestion line has done its work.
    Suggest(std::string(), view);
    AllFrom(request.entry, view);
  } else {
    m_hitMarking = false;
    TypedLookup lookup;
    (void)SearchBarLookup(m_dict, m_searchText.substr(0, kSearchTextLimit).c_str(), &lookup);
    switch (lookup.kind) {
      case TypedLookup::Kind::None:
        AllFrom(0, view);
        break;
      case TypedLookup::Kind::Hits:
        if (lookup.hits > 0) {
          m_hitMarking = true;
          m_list.SetItemCount(lookup.hits);
          m_list.SetAllEntries(lookup.hits == m_entryCount);
          m_list.SetTopRow(0);
          ShowCount(lookup.hits, view);
        } else {
          // A pattern that matches nothing: all entries where the list was.
          m_list.SetItemCount(m_entryCount);
          m_list.SetAllEntries(true);
          ShowCount(0, view);
        }
        break;
      case TypedLookup::Kind::Entry:
        // No key begins with any start of the text: the list stays.
        if (lookup.entry >= 0) AllFrom(lookup.entry, view);
        break;
    }
    SuggestForSearchText(view);
  }
  m_list.SetCursorRow(0);
  ListChanged(HeadListModel::kThumbFollow, view);
  FollowCursor(request, view);
}

// --- The search bar -------------------------------------------------------------

BrowseView BrowseSession::TypedText(const std::string& text) {
  m_searchText = text;
  BrowseView view;
  if (!m_fullTextMode) Serve({}, &view);
  return view;
}

BrowseView BrowseSession::FollowSearchText() {
  BrowseView view;
  Serve({}, &view);
  return view;
}

BrowseView BrowseSession::ToggleSearchMode() {
  BrowseView view;
  view.modeChanged = true;
  if (m_fullTextMode) {
    m_fullTextMode = false;
    m_savedTermA = m_searchText.substr(0, kTermLimit);
    // The emptied search text refreshes the list as typing would, and the
    // switch refreshes it again: the list goes back to all entries from
    // entry 0, and the entry shown is recorded once more.
    ShowSearchText(std::string(), &view);
    Serve({}, &view);
    Serve({}, &view);
  } else {
    m_fullTextMode = true;
    m_hitMarking = true;
    const int32_t count = m_dict.RestoreMatchSet();
    m_currentHitCount = count;
    m_list.SetItemCount(count);
    m_list.SetAllEntries(count == m_entryCount);
    m_list.SetTopRow(0);
    m_list.SetCursorRow(0);
    ListChanged(HeadListModel::kThumbFollow, &view);
    if (m_started) FollowCursor({DisplayReason::SearchMode}, &view);
    ShowCount(count, &view);
    ShowSearchText(m_savedTermA, &view);
  }
  return view;
}

void BrowseSession::LeaveFullTextMode(BrowseView* view) {
  if (!m_fullTextMode) return;
  // The search text is neither saved nor changed.
  m_fullTextMode = false;
  view->modeChanged = true;
  AllFrom(0, view);
}

void BrowseSession::CycleOperator() {
  m_operator = (m_operator + 1) % 3;
}

bool BrowseSession::PrepareFullTextSearch(const std::string& termB, FullTextQuery* query) const {
  query->termA = m_searchText.substr(0, kTermLimit);
  query->termB = termB.substr(0, kTermLimit);
  query->op = TermOperator(m_operator);
  return PrepareSearchTerms(&query->termA, &query->termB, m_operator) != 0;
}

BrowseView BrowseSession::RunFullTextSearch(const FullTextQuery& query,
                                            const ProgressCallback& progress) {
  BrowseView view;
  if (!m_started) return view;
  int32_t count = 0;
  const DictResult result = m_dict.FullTextSearch(query.termA.c_str(), query.termB.c_str(), false,
                                                  false, query.op, progress, &count);
  m_hitMarking = true;
  if (result.ok() && count > 0) {
    m_currentHitCount = count;
    m_list.SetItemCount(count);
    m_dict.SaveMatchSet(count);
  } else {
    // Nothing found, or a search that did not read every block (what it
    // marked before it failed is no result): the previous result again.
    m_currentHitCount = m_dict.RestoreMatchSet();
    m_list.SetItemCount(m_currentHitCount);
    view.caption = "Search";
    if (result.ok()) {
      view.message = "No matches";
    } else {
      view.message = std::string("The search failed: ") + result.message() + ".";
      view.warning = true;
    }
  }
  m_list.SetAllEntries(m_list.ItemCount() == m_entryCount);
  m_list.SetCursorRow(0);
  m_list.SetTopRow(0);
  ListChanged(HeadListModel::kThumbFollow, &view);
  FollowCursor({DisplayReason::FullText}, &view);
  ShowCount(m_currentHitCount, &view);
  return view;
}

// --- Entries asked for -------------------------------------------------------------

BrowseView BrowseSession::Back() {
  BrowseView view;
  int32_t entry = -1;
  if (!m_started || !m_history.StepBack(&entry)) return view;
  DisplayRequest request{DisplayReason::Back, entry};
  request.skipHistoryOnce = true;
  request.forceDisplayOnce = true;
  Serve(request, &view);
  return view;
}

BrowseView BrowseSession::FollowCrossReference(int32_t entry) {
  BrowseView view;
  if (!m_started || entry < 0) return view;
  LeaveFullTextMode(&view);
  DisplayRequest request{DisplayReason::CrossReference, entry};
  request.forceDisplayOnce = true;
  Serve(request, &view);
  return view;
}

BrowseView BrowseSession::ClickEntryWord(const std::string& word) {
  BrowseView view;
  if (!m_started || word.empty()) return view;
  int32_t entry = -1;
  if (LookupWordAnyCase(m_dict, word.c_str(), LookupLadder::EntryClick, &entry) != DictStatus::Ok ||
      entry < 0) {
    return view;
  }
  m_hitMarking = false;
  LeaveFullTextMode(&view);
  // Moves the list to the entry; the pane shows it as the cursor's entry,
  // when Instant entry display is on.
  Serve({DisplayReason::EntryWord, entry}, &view);
  ShowSearchText(word, &view);
  return view;
}

BrowseView BrowseSession::QuickLookup(const std::string& word) {
  return LookUpWord(word, LookupLadder::QuickLookup, DisplayReason::QuickLookup);
}

BrowseView BrowseSession::GamesWord(const std::string& word) {
  return LookUpWord(word, LookupLadder::Games, DisplayReason::GamesWord);
}

BrowseView BrowseSession::LookUpWord(const std::string& word, LookupLadder ladder,
                                     DisplayReason reason) {
  BrowseView view;
  if (!m_started) return view;
  int32_t entry = -1;
  (void)LookupWordAnyCase(m_dict, word.c_str(), ladder, &entry);
  DisplayRequest request{reason, entry};
  request.quickLookupActive = true;
  // The search mode stays. A word in no index is in the search box as if
  // typed: in headword mode its prefix ladder moves the list.
  ShowSearchText(word, &view);
  if (entry >= 0 || !m_fullTextMode) Serve(request, &view);
  Suggest(entry < 0 ? word : std::string(), &view);
  return view;
}

// --- The headword list ---------------------------------------------------------------

BrowseView BrowseSession::ShowAllFrom(int32_t entry) {
  BrowseView view;
  AllFrom(entry, &view);
  m_list.SetCursorRow(0);
  ListChanged(HeadListModel::kThumbFollow, &view);
  return view;
}

BrowseView BrowseSession::ShowHits(int32_t count, int32_t first) {
  BrowseView view;
  m_list.SetItemCount(count);
  m_list.SetAllEntries(count == m_entryCount);
  m_list.SetTopRow(first);
  m_list.SetCursorRow(0);
  ShowCount(count, &view);
  ListChanged(HeadListModel::kThumbFollow, &view);
  return view;
}

BrowseView BrowseSession::ListKey(HeadListModel::Key key) {
  BrowseView view;
  // One FollowCursor per key: the entry under the cursor once it has
  // settled, so that no passing entry lands in the history.
  const HeadListModel::KeyResult result = m_list.PressKey(key);
  ListChanged(result.thumbMode, &view);
  if (m_started) FollowCursor({DisplayReason::ListCursor}, &view);
  return view;
}

BrowseView BrowseSession::ListScroll(int code, int thumbPosition) {
  BrowseView view;
  const int32_t top = m_list.TopRow();
  const int32_t cursor = m_list.CursorRow();
  const HeadListModel::ScrollResult result = m_list.Scroll(code, thumbPosition);
  ListChanged(result.thumbMode, &view);
  const bool moved = result.changed || top != m_list.TopRow() || cursor != m_list.CursorRow() ||
                     code == HeadListModel::kScrollTop || code == HeadListModel::kScrollBottom;
  if (moved && m_started && m_instantEntryDisplay) FollowCursor({DisplayReason::ListCursor}, &view);
  return view;
}

BrowseView BrowseSession::ListClick(int32_t row) {
  BrowseView view;
  if (row < 0) return view;
  m_list.SetCursorRow(row);
  ListChanged(HeadListModel::kThumbFollow, &view);
  const int32_t entry = EntryAtRow(row);
  if (entry >= 0 && m_started) {
    m_listEntry = entry;
    Display(entry, {DisplayReason::ListClick, entry}, &view);
  }
  return view;
}

BrowseView BrowseSession::ListWheel(int direction) {
  BrowseView view;
  if (m_list.Wheel(direction)) ListChanged(HeadListModel::kThumbFollow, &view);
  return view;
}

BrowseView BrowseSession::Relayout(LayoutChange why) {
  BrowseView view;
  if (!m_started) return view;
  DisplayRequest request{DisplayReason::Relayout, m_shown};
  switch (why) {
    case LayoutChange::Window:
      FollowCursor(request, &view);
      break;
    case LayoutChange::EntryPane:
      // The entry laid out again for the new width is shown again: the
      // history records it, unless it is already the newest item.
      if (m_shown >= 0) Display(m_shown, request, &view);
      break;
    case LayoutChange::TextSize: {
      // The shown entry at the new size is no new display; then the list
      // follows its cursor as after any change of the list.
      DisplayRequest sameEntry = request;
      sameEntry.skipHistoryOnce = true;
      if (m_shown >= 0) Display(m_shown, sameEntry, &view);
      FollowCursor(request, &view);
      break;
    }
  }
  return view;
}

}  // namespace lexvra

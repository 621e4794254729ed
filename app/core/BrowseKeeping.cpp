// The browse session's part that keeps things for the user: the History
// list, the star of the word lists, and the suggestion line.
#include "app/core/BrowseSession.h"

#include "app/core/CardExport.h"
#include "engine/SearchKey.h"
#include "format/Codepage.h"
#include "presentation/EntryCard.h"

#include <cstring>
#include <ctime>

namespace lexvra {

namespace {

// Displays closer than this to the one before, both while typing or moving
// the list's cursor, leave one item of the History list.
constexpr int64_t kPassingSeconds = 3;

}  // namespace

void BrowseSession::Kept(int32_t entry, DisplayReason reason, BrowseView* view) {
  m_shownWord = entry >= 0 ? EntryWord(m_dict, entry) : std::string();
  if (m_keepHistory && !m_shownWord.empty()) {
    const int64_t now = m_clock ? m_clock() : int64_t(std::time(nullptr));
    const bool passing = reason == DisplayReason::SearchText || reason == DisplayReason::ListCursor;
    const std::vector<HistoryItem>& items = m_userHistory.Items();
    // The newest item shown again by typing keeps what it was: one the user
    // asked for by name stays, whatever shows it again.
    const bool again = !items.empty() && items[0].entry == entry && items[0].word == m_shownWord;
    if (!again && passing && m_passingItem && now - m_passingTime < kPassingSeconds)
      m_userHistory.DropNewest();
    m_userHistory.Record(entry, m_shownWord, now);
    if (!passing)
      m_passingItem = false;  // asked for: it stays
    else if (!again)
      m_passingItem = true;
    m_passingTime = now;
    view->userHistoryChanged = true;
  }
  view->starChanged = true;
  view->starred = ShownEntryStarred();
}

bool BrowseSession::ShownEntryStarred() const {
  return !m_shownWord.empty() && m_lists.Contains(m_lists.Current(), m_shown, m_shownWord);
}

BrowseView BrowseSession::ClearUserHistory() {
  BrowseView view;
  m_userHistory.Clear();
  m_passingItem = false;
  view.userHistoryChanged = true;
  return view;
}

BrowseView BrowseSession::ShowKept(const ListWord& word) {
  BrowseView view;
  if (!m_started) return view;
  const int32_t entry = FindWordEntry(m_dict, word);
  if (entry < 0) return view;
  LeaveFullTextMode(&view);
  m_hitMarking = false;
  DisplayRequest request{DisplayReason::Kept, entry};
  request.forceDisplayOnce = true;
  request.commit = true;
  view.pauseTimer = BrowseView::PauseTimer::Stop;
  Serve(request, &view);
  return view;
}

BrowseView BrowseSession::ShowHistoryItem(std::size_t index) {
  const std::vector<HistoryItem>& items = m_userHistory.Items();
  if (index >= items.size()) return {};
  // A copy: showing the entry records it, which moves the items.
  const ListWord word{items[index].entry, items[index].word};
  return ShowKept(word);
}

BrowseView BrowseSession::ShowListWord(const std::string& list, std::size_t index) {
  const WordList* l = m_lists.Find(list);
  if (!l || index >= l->words.size()) return {};
  return ShowKept(l->words[index]);
}

BrowseView BrowseSession::ToggleStar() {
  BrowseView view;
  if (m_shown < 0 || m_shownWord.empty()) return view;
  (void)m_lists.Toggle(m_shown, m_shownWord);
  view.wordListsChanged = true;
  view.starChanged = true;
  view.starred = ShownEntryStarred();
  return view;
}

BrowseView BrowseSession::ListsChanged() {
  BrowseView view;
  view.wordListsChanged = true;
  view.starChanged = true;
  view.starred = ShownEntryStarred();
  return view;
}

void BrowseSession::PrepareSuggestions() {
  if (m_suggester || !m_dict.IsOpen()) return;
  m_suggester = std::make_unique<SpellingSuggester>();
  // A dictionary that cannot be read whole gives no suggestions.
  if (!m_suggester->Build(m_dict).ok()) m_suggester->Clear();
}

void BrowseSession::Suggest(const std::string& word, BrowseView* view) {
  std::vector<BrowseView::Suggested> found;
  if (!word.empty()) {
    PrepareSuggestions();
    Suggestion s[kMaxSuggestions];
    const int n = m_suggester ? m_suggester->Suggest(word.c_str(), s, kMaxSuggestions) : 0;
    for (int i = 0; i < n; ++i)
      found.push_back({s[i].entry, MarkupToPlainText(s[i].text, std::strlen(s[i].text))});
  }
  const std::string forWord = found.empty() ? std::string() : Cp1252ToUtf8(word);
  if (forWord == m_suggestFor && found.size() == m_suggestions.size()) {
    bool same = true;
    for (std::size_t i = 0; i < found.size() && same; ++i)
      same = found[i].entry == m_suggestions[i].entry && found[i].word == m_suggestions[i].word;
    if (same) return;
  }
  m_suggestFor = forWord;
  m_suggestions = std::move(found);
  view->suggestionsChanged = true;
  view->suggestFor = m_suggestFor;
  view->suggestions = m_suggestions;
}

void BrowseSession::SuggestForSearchText(BrowseView* view) {
  const std::string text = m_searchText.substr(0, kSearchTextLimit);
  char folded[kKeyBufferSize];
  const std::size_t length = FoldTypedText(text.c_str(), folded, sizeof folded - 1);
  bool begins = true;
  // Patterns have their hits; an empty fold is the whole list.
  if (length > 0 && !std::strpbrk(folded, "*?")) {
    folded[length] = '*';
    folded[length + 1] = '\0';
    int32_t entry = -1;
    begins =
        !m_dict.FindFirstHeadword(folded, FoldOptions{true, true, true}, &entry).ok() || entry >= 0;
  }
  Suggest(begins ? std::string() : text, view);
}

BrowseView BrowseSession::ShowSuggestion(std::size_t index) {
  BrowseView view;
  if (!m_started || index >= m_suggestions.size()) return view;
  const BrowseView::Suggested chosen = m_suggestions[index];
  LeaveFullTextMode(&view);
  m_hitMarking = false;
  DisplayRequest request{DisplayReason::Suggestion, chosen.entry};
  request.forceDisplayOnce = true;
  request.commit = true;
  view.pauseTimer = BrowseView::PauseTimer::Stop;
  Serve(request, &view);
  // The word in the search box, as if typed, without a search.
  ShowSearchText(Utf8ToCp1252(chosen.word), &view);
  return view;
}

}  // namespace lexvra

/*
 * Keeps named lists of words in memory, one of them current, and turns them to and from a text
 * file of records. Names stay unique and non-empty because Create and Rename check them; Load
 * rebuilds the lists through the same Create and Add, so a file meets the same rules as an edit.
 * Edits change memory only, and last beyond it once the caller calls Save.
 */
#include "app/core/WordLists.h"

#include "app/core/AtomicFile.h"

#include <algorithm>

namespace lexvra {
namespace {

constexpr char kKind[] = "word lists";
constexpr int kVersion = 1;

}  // namespace

// An unknown number matches any other, so sameness does not carry over: {5, "bank"} and {7,
// "bank"} differ, yet {-1, "bank"} is the same word as both.
bool SameWord(const ListWord& a, const ListWord& b) {
  return a.word == b.word && (a.entry == b.entry || a.entry < 0 || b.entry < 0);
}

// The pointer leads into m_lists, so it holds only until a list is added or deleted.
const WordList* WordLists::Find(const std::string& name) const {
  const std::string clean = CleanField(name);
  for (const WordList& l : m_lists)
    if (l.name == clean) return &l;
  return nullptr;
}

WordList* WordLists::FindList(const std::string& name) {
  return const_cast<WordList*>(static_cast<const WordLists*>(this)->Find(name));
}

WordLists::Change WordLists::SetCurrent(const std::string& name) {
  const WordList* l = Find(name);
  if (!l) return Change::NoSuchList;
  if (m_current == l->name) return Change::Unchanged;
  m_current = l->name;
  return Change::Done;
}

WordLists::Change WordLists::Create(const std::string& name) {
  const std::string clean = CleanField(name);
  if (clean.empty()) return Change::EmptyName;
  if (Find(clean)) return Change::NameTaken;
  m_lists.push_back({clean, {}});
  if (m_current.empty()) m_current = clean;
  return Change::Done;
}

WordLists::Change WordLists::Rename(const std::string& from, const std::string& to) {
  WordList* l = FindList(from);
  if (!l) return Change::NoSuchList;
  const std::string clean = CleanField(to);
  if (clean.empty()) return Change::EmptyName;
  // Tested before NameTaken, since Find would find this very list and refuse it its own name.
  if (clean == l->name) return Change::Unchanged;
  if (Find(clean)) return Change::NameTaken;
  // The current list is known by its name alone, so it must follow the rename before l->name is
  // overwritten.
  if (m_current == l->name) m_current = clean;
  l->name = clean;
  return Change::Done;
}

WordLists::Change WordLists::Delete(const std::string& name) {
  const WordList* l = Find(name);
  if (!l) return Change::NoSuchList;
  // Read before the erase, after which l no longer points at the deleted list.
  const bool current = m_current == l->name;
  m_lists.erase(m_lists.begin() + (l - m_lists.data()));
  if (current) m_current = m_lists.empty() ? "" : m_lists.front().name;
  return Change::Done;
}

// A word stored with -1 keeps it when added again with a number, since the two count as the same.
WordLists::Change WordLists::Add(const std::string& list, int32_t entry, const std::string& word) {
  WordList* l = FindList(list);
  if (!l) return Change::NoSuchList;
  const ListWord w{entry, CleanField(word)};
  if (w.word.empty()) return Change::EmptyName;
  for (const ListWord& have : l->words)
    if (SameWord(have, w)) return Change::Unchanged;
  l->words.push_back(w);
  return Change::Done;
}

// May take out several words: with {5, "bank"} and {7, "bank"} in the list, entry -1 removes both.
// The rest keep their order.
WordLists::Change WordLists::Remove(const std::string& list, int32_t entry,
                                    const std::string& word) {
  WordList* l = FindList(list);
  if (!l) return Change::NoSuchList;
  const ListWord w{entry, CleanField(word)};
  const auto end = std::remove_if(l->words.begin(), l->words.end(),
                                  [&](const ListWord& have) { return SameWord(have, w); });
  if (end == l->words.end()) return Change::Unchanged;
  l->words.erase(end, l->words.end());
  return Change::Done;
}

bool WordLists::Contains(const std::string& list, int32_t entry, const std::string& word) const {
  const WordList* l = Find(list);
  if (!l) return false;
  const ListWord w{entry, CleanField(word)};
  return std::any_of(l->words.begin(), l->words.end(),
                     [&](const ListWord& have) { return SameWord(have, w); });
}

// Remove doubles as the test for presence: Done means the word was there and is now gone, anything
// else leads on to Add. A blank word gives false, as Add refuses it.
bool WordLists::Toggle(int32_t entry, const std::string& word) {
  if (m_current.empty() || !Find(m_current)) {
    if (Create(kFirstListName) == Change::NameTaken) m_current = kFirstListName;
    if (m_current.empty()) m_current = kFirstListName;
  }
  if (Remove(m_current, entry, word) == Change::Done) return false;
  return Add(m_current, entry, word) == Change::Done;
}

// Imported words carry -1, so a headword listed under any number is not added again. Into an empty
// list, the lines "#a", "haus" and "haus", TAB, "x" give 1: the first is skipped and the third,
// cut at the TAB, is there already. A missing list is created even when the text holds no words.
int WordLists::Import(const std::string& list, const std::string& text) {
  if (CleanField(list).empty() || !IsUtf8(text)) return -1;
  if (!Find(list)) (void)Create(list);
  int added = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) line.erase(tab);
    if (Add(list, -1, line) == Change::Done) ++added;
  }
  return added;
}

std::string WordLists::Export(const std::string& list) const {
  std::string text;
  if (const WordList* l = Find(list))
    for (const ListWord& w : l->words) text += w.word + "\n";
  return text;
}

// A word line names no list: Load gives it to the list created last, so words must directly follow
// their own list line.
std::string WordLists::Text() const {
  std::string text = RecordFileHeader(kKind, kVersion);
  if (!m_current.empty()) text += RecordLine({"current", m_current});
  for (const WordList& l : m_lists) {
    text += RecordLine({"list", l.name});
    for (const ListWord& w : l.words) text += RecordLine({"word", std::to_string(w.entry), w.word});
  }
  return text;
}

LoadReport WordLists::Load(const std::string& path, int64_t now, OnDamage onDamage) {
  m_lists.clear();
  m_current.clear();
  std::string current;
  LoadReport report = LoadRecordFile(
      path, kKind, kVersion, "word lists", now,
      [&](const std::vector<std::string>& f, std::string* why) {
        if (f[0] == "current" && f.size() == 2) {
          // Held back until the whole file is read: Text writes this line before the lists, so the
          // name cannot be looked up yet.
          current = CleanField(f[1]);
          return true;
        }
        if (f[0] == "list" && f.size() == 2) {
          switch (Create(f[1])) {
            case Change::Done:
              return true;
            case Change::NameTaken:
              *why = "a second list named " + CleanField(f[1]);
              return false;
            default:
              *why = "a list without a name";
              return false;
          }
        }
        if (f[0] == "word" && f.size() == 3) {
          ListWord w;
          if (m_lists.empty()) {
            *why = "a word before any list";
          } else if (!ParseEntryField(f[1], &w.entry)) {
            *why = "an entry number that is not one";
          } else if (Add(m_lists.back().name, w.entry, f[2]) == Change::EmptyName) {
            *why = "an empty word";
          } else {
            return true;  // a word twice in a list reads once
          }
          return false;
        }
        *why = "not a current, list or word line";
        return false;
      },
      onDamage);
  // The current list named in the file, if it names one.
  m_current.clear();
  // Create made the first list current during the load, hence the clear above. A name that matches
  // no list falls back to the first one, so m_current ends up empty only when there are no lists.
  if (Find(current)) m_current = Find(current)->name;
  if (m_current.empty() && !m_lists.empty()) m_current = m_lists.front().name;
  return report;
}

bool WordLists::Save(const std::string& path) const {
  return SaveFileAtomically(path, Text());
}

}  // namespace lexvra

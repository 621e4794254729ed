/*
 * Keeps a newest-first list of viewed entries and converts it to and from a record file. Record
 * and Load both pass words through CleanField and hold to the capacity. Text writes the items in
 * list order, so Load can append them as read, without sorting.
 */
#include "app/core/BrowseHistory.h"

#include "app/core/AtomicFile.h"

#include <algorithm>
#include <cstdlib>

namespace lexvra {
namespace {

constexpr char kKind[] = "history";
constexpr int kVersion = 1;

}  // namespace

// A capacity of 0 becomes 1, so the item Record has just inserted survives its resize.
BrowseHistory::BrowseHistory(std::size_t capacity)
    : m_capacity(std::max<std::size_t>(capacity, 1)) {}

void BrowseHistory::Record(int32_t entry, const std::string& word, int64_t time) {
  const std::string clean = CleanField(word);
  if (clean.empty()) return;
  // Erasing before the insert moves a repeat to the front: recording C over A, B, C gives C, A, B.
  // Stored words are cleaned, so the comparison uses the cleaned word.
  m_items.erase(
      std::remove_if(m_items.begin(), m_items.end(),
                     [&](const HistoryItem& i) { return i.entry == entry && i.word == clean; }),
      m_items.end());
  m_items.insert(m_items.begin(), HistoryItem{time, entry, clean});
  if (m_items.size() > m_capacity) m_items.resize(m_capacity);
}

void BrowseHistory::Clear() {
  m_items.clear();
}

void BrowseHistory::DropNewest() {
  if (!m_items.empty()) m_items.erase(m_items.begin());
}

std::string BrowseHistory::Text() const {
  std::string text = RecordFileHeader(kKind, kVersion);
  for (const HistoryItem& i : m_items)
    text += RecordLine({FormatUtcTime(i.time), std::to_string(i.entry), i.word});
  return text;
}

LoadReport BrowseHistory::Load(const std::string& path, int64_t now, OnDamage onDamage) {
  // Emptied before reading, so the earlier items are gone even when the load fails.
  m_items.clear();
  return LoadRecordFile(
      path, kKind, kVersion, "history", now,
      [this](const std::vector<std::string>& f, std::string* why) {
        HistoryItem item;
        if (f.size() != 3) {
          *why = "not a time, an entry number and a word";
          return false;
        }
        if (!ParseUtcTime(f[0], &item.time)) {
          *why = "a time that is not YYYY-MM-DDTHH:MM:SSZ from 1970 on";
          return false;
        }
        if (!ParseEntryField(f[1], &item.entry)) {
          *why = "an entry number that is not one";
          return false;
        }
        item.word = CleanField(f[2]);
        if (item.word.empty()) {
          *why = "no word";
          return false;
        }
        // Oldest beyond the capacity: dropped, as Record does.
        if (m_items.size() < m_capacity) m_items.push_back(std::move(item));
        // Also true for a well-formed line dropped at the capacity; false is kept for lines with a
        // reason in *why.
        return true;
      },
      onDamage);
}

bool BrowseHistory::Save(const std::string& path) const {
  return SaveFileAtomically(path, Text());
}

}  // namespace lexvra

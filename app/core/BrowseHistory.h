// BrowseHistory: the entries the user has looked at, kept across runs for
// the History list: newest first, each with the time it was last shown,
// bounded (1,000 items by default; the oldest go), one item an entry. It is
// apart from Back, whose ring of 255 entries (app/core/HistoryRing.h) lives
// only for the run. File: history.txt beside the settings file
// (app/core/UserFiles.h; format in docs/user-files.md), written atomically.
// Platform-free; nothing throws.
#pragma once

#include "app/core/RecordFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

struct HistoryItem {
  int64_t time = 0;    // seconds since 1970, UTC
  int32_t entry = -1;  // the entry number when it was shown
  std::string word;    // its headword, UTF-8: finds the entry again in another dictionary
};

class BrowseHistory {
 public:
  static constexpr std::size_t kDefaultCapacity = 1000;

  explicit BrowseHistory(std::size_t capacity = kDefaultCapacity);

  // Puts the entry first with the time; an item of the same entry and word
  // further down goes (it is now the newest). An empty word is ignored.
  // Beyond the capacity the oldest item goes.
  void Record(int32_t entry, const std::string& word, int64_t time);
  void Clear();
  // Takes away the newest item (nothing when empty).
  void DropNewest();
  const std::vector<HistoryItem>& Items() const { return m_items; }
  std::size_t Capacity() const { return m_capacity; }

  // The file's text, and reading it back (LoadRecordFile's rules: a damaged
  // or foreign file is set aside; at most the capacity is read).
  std::string Text() const;
  LoadReport Load(const std::string& path, int64_t now, OnDamage onDamage = OnDamage::SetAside);
  // SaveFileAtomically of Text(). False when the file cannot be written.
  bool Save(const std::string& path) const;

 private:
  std::size_t m_capacity;
  std::vector<HistoryItem> m_items;  // newest first
};

}  // namespace lexvra

// The match set: one bit per entry (entry n is bit n % 8 of byte n / 8,
// least significant first), and the saved copy with its count that keeps
// the last successful full-text result.
//
// Invariant: only the first Bytes() bytes of either bitmap are read or
// written, and Bytes() never exceeds kMatchSetCapacity. The number of
// members is not stored: the search that fills the set returns it.
#pragma once

#include "engine/DictionaryFile.h"

#include <cstdint>
#include <cstring>

namespace lexvra {
namespace detail {

class MatchSet {
 public:
  // (headword total + 7) / 8 bytes. REQUIRES: headwords <= kMaxEntries.
  void SetLength(int32_t headwords) { m_bytes = uint16_t((headwords + 7) / 8); }
  int Bytes() const { return m_bytes; }

  void Clear() { std::memset(m_live, 0, m_bytes); }
  // Sets entry n's bit; true when it was not set. REQUIRES: 0 <= n < Bytes() * 8.
  bool Add(int32_t n) {
    const uint8_t bit = uint8_t(1u << (n & 7));
    if (m_live[n >> 3] & bit) return false;
    m_live[n >> 3] = uint8_t(m_live[n >> 3] | bit);
    return true;
  }
  bool Contains(int32_t n) const {
    return n >= 0 && n < m_bytes * 8 && ((m_live[n >> 3] >> (n & 7)) & 1);
  }

  // The member with exactly `rank` members below it, or -1.
  int32_t Member(int64_t rank) const;
  // rows[i] = the member of rank first + i, or -1; one walk for all rows.
  void Rows(int64_t first, int count, int32_t* rows) const;

  // Saved bits: every entry below entryCount, with that count.
  void ResetSaved(int32_t entryCount);
  void Save(int32_t count) {
    std::memcpy(m_saved, m_live, m_bytes);
    m_savedCount = count;
  }
  int32_t Restore() {
    std::memcpy(m_live, m_saved, m_bytes);
    return m_savedCount;
  }

 private:
  uint8_t m_live[kMatchSetCapacity] = {};
  uint8_t m_saved[kMatchSetCapacity] = {};
  uint16_t m_bytes = 0;
  int32_t m_savedCount = 0;
};

}  // namespace detail
}  // namespace lexvra

// The match set: one bit per entry, its ranks, and the saved copy that keeps
// the last successful full-text result.
#include "engine/DictionaryFile.h"

#include "engine/EngineState.h"

#include <array>

namespace lexvra {
namespace {

constexpr std::array<uint8_t, 256> MakeBitCounts() {
  std::array<uint8_t, 256> counts{};
  for (int v = 0; v < 256; ++v) {
    int bits = 0;
    for (int b = 0; b < 8; ++b) bits += (v >> b) & 1;
    counts[v] = uint8_t(bits);
  }
  return counts;
}
constexpr std::array<uint8_t, 256> kBitCount = MakeBitCounts();

// Finds the member of rank `rank` starting the walk at byte `byte` with
// `seen` members in the bytes before it. Returns the entry number or -1, and
// leaves byte/seen at the byte that holds it, ready for the next rank.
int32_t FindRank(const uint8_t* bits, int bytes, int64_t rank, int* byte, int64_t* seen) {
  for (; *byte < bytes; ++*byte) {
    const uint8_t v = bits[*byte];
    const int p = kBitCount[v];
    if (*seen + p <= rank) {
      *seen += p;
      continue;
    }
    int64_t s = *seen;
    for (int b = 0; b < 8; ++b) {
      if (!((v >> b) & 1)) continue;
      if (s == rank) return *byte * 8 + b;
      ++s;
    }
  }
  return -1;
}

}  // namespace

DictStatus DictionaryFile::GetNthMatch(int32_t rank, int32_t* entry) const {
  if (!m_state || !m_state->ready) return DictStatus::NotOpen;
  if (rank < 0) return DictStatus::NotFound;
  int byte = 0;
  int64_t seen = 0;
  const int32_t found = FindRank(m_state->live, m_state->matchBytes, rank, &byte, &seen);
  if (found < 0) return DictStatus::NotFound;
  *entry = found;
  return DictStatus::Ok;
}

// One walk over the bitmap for all rows: each next rank continues where the
// previous one was found, which gives what a walk from the start would.
void DictionaryFile::GetMatchRows(int32_t firstRank, uint16_t rowCount, int32_t* rows) const {
  const bool open = m_state && m_state->ready;
  int byte = 0;
  int64_t seen = 0;
  for (int i = 0; i < rowCount; ++i) {
    const int64_t rank = int64_t(firstRank) + i;
    rows[i] =
        (open && rank >= 0) ? FindRank(m_state->live, m_state->matchBytes, rank, &byte, &seen) : -1;
  }
}

void DictionaryFile::ResetSavedMatchSet() {
  detail::AssertNotScanning(m_state);
  if (!m_state) return;
  detail::EngineState& st = *m_state;
  const int32_t entries = st.entryCount;
  for (int i = 0; i < st.matchBytes; ++i) {
    const int32_t first = i * 8;
    if (first + 8 <= entries) {
      st.saved[i] = 0xFF;
    } else if (first >= entries) {
      st.saved[i] = 0;
    } else {
      st.saved[i] = uint8_t((1u << (entries - first)) - 1);
    }
  }
  st.savedCount = entries;
}

void DictionaryFile::SaveMatchSet(int32_t count) {
  detail::AssertNotScanning(m_state);
  if (!m_state) return;
  std::memcpy(m_state->saved, m_state->live, m_state->matchBytes);
  m_state->savedCount = count;
}

int32_t DictionaryFile::RestoreMatchSet() {
  detail::AssertNotScanning(m_state);
  if (!m_state) return 0;
  std::memcpy(m_state->live, m_state->saved, m_state->matchBytes);
  return m_state->savedCount;
}

bool DictionaryFile::IsMatch(int32_t entry) const {
  if (!m_state || entry < 0 || entry >= m_state->matchBytes * 8) return false;
  return detail::TestBit(m_state->live, entry);
}

int DictionaryFile::MatchSetBytes() const {
  return m_state ? m_state->matchBytes : 0;
}

}  // namespace lexvra

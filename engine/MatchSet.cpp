#include "engine/MatchSet.h"

#include <array>

namespace lexvra {
namespace detail {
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

int32_t MatchSet::Member(int64_t rank) const {
  if (rank < 0) return -1;
  int byte = 0;
  int64_t seen = 0;
  return FindRank(m_live, m_bytes, rank, &byte, &seen);
}

// Each next rank continues where the previous one was found, which gives
// what a walk from the start would.
void MatchSet::Rows(int64_t first, int count, int32_t* rows) const {
  int byte = 0;
  int64_t seen = 0;
  for (int i = 0; i < count; ++i) {
    const int64_t rank = first + i;
    rows[i] = rank >= 0 ? FindRank(m_live, m_bytes, rank, &byte, &seen) : -1;
  }
}

void MatchSet::ResetSaved(int32_t entryCount) {
  for (int i = 0; i < m_bytes; ++i) {
    const int32_t first = i * 8;
    if (first + 8 <= entryCount) {
      m_saved[i] = 0xFF;
    } else if (first >= entryCount) {
      m_saved[i] = 0;
    } else {
      m_saved[i] = uint8_t((1u << (entryCount - first)) - 1);
    }
  }
  m_savedCount = entryCount;
}

}  // namespace detail
}  // namespace lexvra

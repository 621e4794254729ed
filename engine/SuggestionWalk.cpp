// The weighted distance and the walks of the suggestion index.
//
// A row of the distance table has a cell for each start of the typed word:
// cell i is the distance from its first i characters to the key so far.
// The walk needs a cell's value only while it is within the limit, and
// only whether it is above it otherwise; so the rows in registers hold
// values capped at limit + 1 ("far"), which keeps every value the walk
// decides on exact: a cell within the limit comes from cells within it,
// each step adding a cost of 0 to 2.
#include "engine/SuggestionWalk.h"

#include "engine/SoundAlike.h"
#include "engine/Suggestions.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lexvra {
namespace detail {
namespace {

constexpr int kMaxKey = kSearchKeyLimit;  // folded keys and typed folds are shorter
constexpr int kWidth = kMaxKey + 2;       // a row: one cell per typed character, and one
constexpr uint8_t kFar = 200;             // any distance beyond every limit

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

uint8_t Saturate(int v) {
  return uint8_t(std::min(v, int(kFar)));
}

int SubstituteCost(char typed, char wanted) {
  if (typed == wanted) return 0;
  return IsVowel(typed) && IsVowel(wanted) ? 1 : 2;
}

// Typed character i - 1 left out of the word: cheap when it doubles the one
// before it (untill).
int DeleteCost(const char* typed, int i) {
  return i >= 2 && typed[i - 1] == typed[i - 2] ? 1 : 2;
}

// The word's letter c, after its letter before, missing from what was
// typed: cheap when it is the second of a double letter (accomodate).
int InsertCost(char c, char before) {
  return c == before ? 1 : 2;
}

int SwapCost(char a, char b) {
  return IsVowel(a) && IsVowel(b) ? 1 : 2;
}

// The row of the distance table for the word's next letter c (after its
// letter before, NUL at the start), from the row of the letter before (up)
// and of the one before that (up2, null at the first letter).
void NextRow(const char* typed, int m, char c, char before, const uint8_t* up, const uint8_t* up2,
             uint8_t* row) {
  const int insert = InsertCost(c, before);
  row[0] = Saturate(up[0] + insert);
  for (int i = 1; i <= m; ++i) {
    int best = up[i - 1] + SubstituteCost(typed[i - 1], c);
    best = std::min(best, up[i] + insert);
    best = std::min(best, row[i - 1] + DeleteCost(typed, i));
    // Two neighbours typed the other way round.
    if (up2 && i >= 2 && typed[i - 1] == before && typed[i - 2] == c && c != before)
      best = std::min(best, up2[i - 2] + SwapCost(c, before));
    row[i] = Saturate(best);
  }
}

// The row before any letter of the word: every typed character left out.
void FirstRow(const char* typed, int m, uint8_t* row) {
  row[0] = 0;
  for (int i = 1; i <= m; ++i) row[i] = Saturate(row[i - 1] + DeleteCost(typed, i));
}

struct RowTest {
  bool within;      // a cell is within the limit
  bool lastWithin;  // the last cell, the distance from the whole typed word, is within it
};

// The code of a character of a typed fold in the index's letters, 0 for none.
int CodeOf(char c) {
  if (c == '\0') return 0;
  const char* at = static_cast<const char*>(std::memchr(kKeyLetters + 1, c, kKeyLetterCodes - 1));
  return at ? int(at - kKeyLetters) : 0;
}

// The rows as SpellingDistance makes them, a byte a cell.
class PlainRows {
 public:
  struct Row {
    uint8_t cell[kWidth];
  };

  PlainRows(const char* typed, int m, int limit) : m_typed(typed), m_m(m), m_limit(limit) {}

  void First(Row* row) const { FirstRow(m_typed, m_m, row->cell); }
  void Next(int code, int beforeCode, const Row& up, const Row* up2, Row* row) const {
    NextRow(m_typed, m_m, SuggestionIndex::LetterOf(uint8_t(code)),
            SuggestionIndex::LetterOf(uint8_t(beforeCode)), up.cell, up2 ? up2->cell : nullptr,
            row->cell);
  }
  RowTest Test(const Row& row) const {
    const uint8_t least = *std::min_element(row.cell, row.cell + m_m + 1);
    return {least <= m_limit, row.cell[m_m] <= m_limit};
  }
  int Last(const Row& row) const { return row.cell[m_m]; }

 private:
  const char* m_typed;
  int m_m;
  int m_limit;
};

#if defined(__SSE2__)
// The rows in K registers of 16 cells, for a typed fold of at most 16K - 1
// characters: the same recurrence as NextRow, every cell at once. The cells
// past the word's end hold what the arithmetic leaves there; no cell takes
// anything from a cell after it, and the tests mask them out.
template <int K>
class SseRows {
 public:
  struct Row {
    __m128i v[K];
  };

  SseRows(const char* typed, int m, int limit) : m_m(m) {
    alignas(16) uint8_t del[16 * K], cum[16 * K], t1[16 * K], t2[16 * K];
    int sum = 0;
    for (int i = 0; i < 16 * K; ++i) {
      const bool in = i >= 1 && i <= m;
      del[i] = uint8_t(in ? DeleteCost(typed, i) : 2);
      sum += i >= 1 ? del[i] : 0;
      cum[i] = uint8_t(sum);
      t1[i] = in ? uint8_t(typed[i - 1]) : 0xFF;
      t2[i] = in && i >= 2 ? uint8_t(typed[i - 2]) : 0xFF;
    }
    alignas(16) uint8_t down[16 * K], up[16 * K];
    for (int i = 0; i < 16 * K; ++i) {
      down[i] = uint8_t(kBias - cum[i]);
      up[i] = uint8_t(cum[i] - kBias);
    }
    Load(down, &m_down);
    Load(up, &m_up);
    Load(t1, &m_t1);
    Load(t2, &m_t2);
    // The pairs of letters typed the other way round that a swap can mend:
    // a key's letter code after before, where the typed word has before
    // then code.
    for (int i = 2; i <= m; ++i) {
      if (typed[i - 2] == typed[i - 1]) continue;
      const int code = CodeOf(typed[i - 2]), before = CodeOf(typed[i - 1]);
      if (code > 0 && before > 0) m_swaps[code] |= uint64_t(1) << before;
    }
    for (int code = 0; code < 64; ++code) {
      const char c = SuggestionIndex::LetterOf(uint8_t(code));
      alignas(16) uint8_t sub[16 * K];
      for (int i = 0; i < 16 * K; ++i)
        sub[i] = uint8_t(i >= 1 && i <= m ? SubstituteCost(typed[i - 1], c) : 2);
      Load(sub, &m_sub[code]);
    }
    alignas(16) uint8_t first[16 * K];
    int v = 0;
    for (int i = 0; i < 16 * K; ++i) {
      if (i >= 1) v = std::min(v + del[i], limit + 1);
      first[i] = uint8_t(v);
    }
    Load(first, &m_first);
    m_far = _mm_set1_epi8(char(limit + 1));
    m_farLow = _mm_setr_epi8(char(limit + 1), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_limit = _mm_set1_epi8(char(limit));
    m_insert[0] = _mm_set1_epi8(2);
    m_insert[1] = _mm_set1_epi8(1);
    m_valid = m + 1 >= 32 ? ~0u : (1u << (m + 1)) - 1;
    m_lastBit = 1u << m;
  }

  void First(Row* row) const { *row = m_first; }

  void Next(int code, int beforeCode, const Row& up, const Row* up2, Row* row) const {
    code &= 63;
    beforeCode &= 63;
    const char c = SuggestionIndex::LetterOf(uint8_t(code));
    const char before = SuggestionIndex::LetterOf(uint8_t(beforeCode));
    const __m128i insert = m_insert[InsertCost(c, before) == 1];
    const Row& sub = m_sub[code];
    Row shifted = ShiftUp<1>(up, m_farLow);
    Row t;
    for (int k = 0; k < K; ++k)
      t.v[k] = _mm_min_epu8(_mm_add_epi8(shifted.v[k], sub.v[k]), _mm_add_epi8(up.v[k], insert));
    if (up2 && ((m_swaps[code] >> beforeCode) & 1)) {
      // Two neighbours typed the other way round: cell i from cell i - 2
      // of the row before the last, where typed[i - 1] is the letter
      // before and typed[i - 2] this one.
      const __m128i swap = _mm_set1_epi8(char(SwapCost(c, before)));
      const __m128i isBefore = _mm_set1_epi8(before), isThis = _mm_set1_epi8(c);
      const Row from = ShiftUp<2>(*up2, _mm_setzero_si128());
      for (int k = 0; k < K; ++k) {
        const __m128i mask =
            _mm_and_si128(_mm_cmpeq_epi8(m_t1.v[k], isBefore), _mm_cmpeq_epi8(m_t2.v[k], isThis));
        const __m128i swapped = _mm_add_epi8(from.v[k], swap);
        t.v[k] = _mm_min_epu8(
            t.v[k], _mm_or_si128(_mm_and_si128(mask, swapped), _mm_andnot_si128(mask, m_far)));
      }
    }
    // Typed characters left out: cell i is the least of t[j] + the costs
    // of leaving out characters j + 1 .. i, that is cum[i] + the least
    // t[j] - cum[j] for j <= i, a running minimum (taken 1, 2 and 4 cells
    // back: a cell within the limit leaves out at most 4). Biased to stay
    // above 0.
    const __m128i high = _mm_set1_epi8(char(0xFF));
    for (int k = 0; k < K; ++k) t.v[k] = _mm_add_epi8(_mm_min_epu8(t.v[k], m_far), m_down.v[k]);
    t = RunningMin<1>(t, high);
    t = RunningMin<2>(t, high);
    t = RunningMin<4>(t, high);
    for (int k = 0; k < K; ++k) row->v[k] = _mm_min_epu8(_mm_add_epi8(t.v[k], m_up.v[k]), m_far);
  }

  RowTest Test(const Row& row) const {
    const uint32_t within = AtMost(row, m_limit);
    return {(within & m_valid) != 0, (within & m_lastBit) != 0};
  }

  int Last(const Row& row) const {
    alignas(16) uint8_t cells[16 * K];
    for (int k = 0; k < K; ++k)
      _mm_store_si128(reinterpret_cast<__m128i*>(cells + 16 * k), row.v[k]);
    return cells[m_m];
  }

 private:
  // A bit for each cell at most v (any cell: callers mask).
  static uint32_t AtMost(const Row& row, __m128i v) {
    uint32_t mask = 0;
    for (int k = 0; k < K; ++k)
      mask |= uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(row.v[k], v), row.v[k])))
              << (16 * k);
    return mask;
  }
  static void Load(const uint8_t* bytes, Row* row) {
    for (int k = 0; k < K; ++k)
      row->v[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
  }
  // Cell i takes cell i - S; the first S cells take fill's.
  template <int S>
  static Row ShiftUp(const Row& x, __m128i fill) {
    Row out;
    out.v[0] = _mm_or_si128(_mm_slli_si128(x.v[0], S), fill);
    for (int k = 1; k < K; ++k)
      out.v[k] = _mm_or_si128(_mm_slli_si128(x.v[k], S), _mm_srli_si128(x.v[k - 1], 16 - S));
    return out;
  }
  template <int S>
  static Row RunningMin(const Row& x, __m128i high) {
    const __m128i fill = _mm_srli_si128(high, 16 - S);  // 0xFF in the first S cells
    const Row shifted = ShiftUp<S>(x, fill);
    Row out;
    for (int k = 0; k < K; ++k) out.v[k] = _mm_min_epu8(x.v[k], shifted.v[k]);
    return out;
  }

  static constexpr int kBias = 64;  // above the largest sum of costs of leaving out

  int m_m;
  uint32_t m_valid, m_lastBit;
  Row m_first, m_down, m_up, m_t1, m_t2;
  Row m_sub[64];
  uint64_t m_swaps[64] = {};
  __m128i m_far, m_farLow, m_limit, m_insert[2];
};
#endif

template <typename Rows>
bool Walk(const SuggestionIndex& index, const Rows& rows, std::vector<FoundKey>* found) {
  const uint32_t count = index.NodeCount();
  const uint8_t* depths = index.Depths();
  const uint8_t* letters = index.Letters();
  if (count == 0 || depths[0] != 0) return false;
  typename Rows::Row row[kMaxKey + 2];
  char key[kMaxKey + 2] = {};
  uint8_t codes[kMaxKey + 2] = {};  // the letters' codes; 0 before the first
  rows.First(&row[0]);
  int at = 0;  // depth of the node before
  for (uint32_t n = 1; n < count;) {
    const int d = depths[n];
    if (d < 1 || d > at + 1 || d > kMaxKey) return false;
    const uint8_t letter = letters[n];
    codes[d] = letter & 63;
    key[d - 1] = SuggestionIndex::LetterOf(letter);
    rows.Next(codes[d], codes[d - 1], row[d - 1], d >= 2 ? &row[d - 2] : nullptr, &row[d]);
    at = d;
    const RowTest test = rows.Test(row[d]);
    if (test.lastWithin && SuggestionIndex::CountCode(letter) != 0) {
      found->push_back({n, uint8_t(rows.Last(row[d])), {}});
      std::memcpy(found->back().key, key, std::size_t(d));
      found->back().key[d] = '\0';
    }
    // A longer key adds rows that start from this row: when it has no cell
    // within the limit, no key below this node is near enough. (A swap of
    // this letter with the next reaches the row after this one from the
    // row before it, but for the cost of replacing this letter with the
    // next, by which this row has a cell as low.)
    if (!test.within) {
      n = NextAtMost(depths, n + 1, count, d);
      continue;
    }
    ++n;
  }
  return true;
}

}  // namespace

uint32_t NextAtMost(const uint8_t* depths, uint32_t n, uint32_t count, int d) {
#if defined(__SSE2__)
  const __m128i most = _mm_set1_epi8(char(d));
  for (; n + 16 <= count; n += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(depths + n));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, most), x));
    if (mask) return n + uint32_t(__builtin_ctz(unsigned(mask)));
  }
#endif
  while (n < count && depths[n] > d) ++n;
  return n;
}

bool WalkWithin(const SuggestionIndex& index, const char* typed, int m, int limit, WalkRows rows,
                std::vector<FoundKey>* found) {
#if defined(__SSE2__)
  if (rows == WalkRows::Best && m < 16) return Walk(index, SseRows<1>(typed, m, limit), found);
  if (rows == WalkRows::Best && m < 32) return Walk(index, SseRows<2>(typed, m, limit), found);
#endif
  (void)rows;
  return Walk(index, PlainRows(typed, m, limit), found);
}

bool WalkSoundAlike(const SuggestionIndex& index, const char* typed, int m, const char* soundKey,
                    std::size_t soundKeySize, int lengthDifference, int distanceLimit,
                    std::vector<FoundKey>* found) {
  const uint32_t count = index.NodeCount();
  const uint8_t* depths = index.Depths();
  const uint8_t* letters = index.Letters();
  if (count == 0 || depths[0] != 0) return false;
  const std::size_t soundLength = std::strlen(soundKey);
  SoundAlikeStart start(soundKeySize);
  char key[kMaxKey + 2] = {};
  // The length of the settled start at each depth, which the walk has found
  // to begin the sound key: a node's start goes on from its parent's.
  std::size_t begun[kMaxKey + 2] = {};
  int at = 0;  // depth of the node before, and the letters pushed
  for (uint32_t n = 1; n < count;) {
    const int d = depths[n];
    if (d < 1 || d > at + 1 || d > kMaxKey) return false;
    for (; at >= d; --at) start.Pop();
    key[d - 1] = SuggestionIndex::LetterOf(letters[n]);
    start.Push(key[d - 1]);
    at = d;
    // Keys below this node are longer still, and begin with its settled
    // sound-alike start.
    const std::size_t length = start.StartLength();
    bool alike = d <= m + lengthDifference && length <= soundLength;
    for (std::size_t i = begun[d - 1]; alike && i < length; ++i)
      alike = start.Start()[i] == soundKey[i];
    if (!alike) {
      n = NextAtMost(depths, n + 1, count, d);
      continue;
    }
    begun[d] = length;
    if (SuggestionIndex::CountCode(letters[n]) != 0 && d >= m - lengthDifference) {
      char whole[SoundAlikeStart::kMaxKeySize + 1];
      start.Key(whole, soundKeySize);
      key[d] = '\0';
      if (std::strcmp(whole, soundKey) == 0) {
        const int distance = SpellingDistance(typed, key, distanceLimit);
        if (distance <= distanceLimit) {
          found->push_back({n, uint8_t(distance), {}});
          std::memcpy(found->back().key, key, std::size_t(d) + 1);
        }
      }
    }
    ++n;
  }
  return true;
}

}  // namespace detail

int SpellingDistance(const char* a, const char* b, int limit) {
  using namespace detail;
  const int m = int(std::min<std::size_t>(std::strlen(a), kMaxKey));
  uint8_t rows[3][kWidth];
  FirstRow(a, m, rows[0]);
  char before = '\0';
  int d = 0;
  for (const char* p = b; *p && d < kMaxKey; ++p, ++d) {
    uint8_t* up2 = d >= 1 ? rows[(d + 2) % 3] : nullptr;
    NextRow(a, m, *p, before, rows[d % 3], up2, rows[(d + 1) % 3]);
    before = *p;
  }
  return std::min<int>(rows[d % 3][m], limit + 1);
}

}  // namespace lexvra

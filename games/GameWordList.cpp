/*
 * Keeps the word list as one block of fixed-width records and looks words up in it by binary
 * search. The constructor lays out the sections from the counts and fixes the block's size;
 * loading only fills that block, which is why LoadGameWords can ask DataSize() how much to read.
 * The letter-count helpers and RandomIndex keep no state here: the caller owns the generator.
 */
#include "games/GameWordList.h"

#include <cstdio>
#include <cstring>

namespace lexvra::games {

void ScrambleGameWords(std::uint8_t* data, std::size_t size, std::uint8_t key) {
  std::uint8_t k = key;
  for (std::size_t i = 0; i < size; ++i) {
    data[i] ^= k;
    // The cast wraps modulo 256: from 0x5B the stream runs 0x5B, 0x00, 0xA5, 0x4A.
    k = std::uint8_t(k - key);
  }
}

GameWordList::GameWordList(const GameWordCounts& counts) : m_counts(counts) {
  // Lengths 0 and 11 are empty whatever the caller passed: the games ask for
  // section 11 and must find nothing there.
  m_counts[0] = 0;
  m_counts[kGameMaxWordLength + 1] = 0;
  std::size_t offset = 0;
  m_offsets[0] = 0;
  // A section starts where the shorter lengths end. With kGameWordCounts, length 1 takes 6 * 2 =
  // 12 bytes and length 2 takes 82 * 3 = 246, so length 3 starts at 258.
  for (int len = 1; len <= kGameMaxWordLength + 1; ++len) {
    m_offsets[len] = offset;
    offset += std::size_t(m_counts[len]) * (len + 1);
  }
  m_data.assign(offset, 0);
}

bool GameWordList::LoadPlain(const std::uint8_t* data, std::size_t size) {
  if (size < m_data.size()) return false;
  // memcpy must not be given a null pointer even for zero bytes, and an empty vector's data() may
  // be null.
  if (!m_data.empty()) std::memcpy(m_data.data(), data, m_data.size());
  return true;
}

bool GameWordList::LoadScrambled(const std::uint8_t* data, std::size_t size) {
  if (!LoadPlain(data, size)) return false;
  ScrambleGameWords(reinterpret_cast<std::uint8_t*>(m_data.data()), m_data.size());
  return true;
}

GameSectionView GameWordList::Section(int len) const {
  GameSectionView view;
  if (len < 1 || len > kGameMaxWordLength || m_counts[len] == 0) return view;
  view.first = m_data.data() + m_offsets[len];
  view.count = m_counts[len];
  view.width = std::uint32_t(len + 1);
  return view;
}

bool GameWordList::Contains(std::string_view word, int len) const {
  if (len < 1 || len > kGameMaxWordLength || word.size() != std::size_t(len)) return false;
  GameSectionView s = Section(len);
  // Signed, so that an empty section gives hi = -1 and the loop does not run.
  std::int64_t lo = 0, hi = std::int64_t(s.count) - 1;
  while (lo <= hi) {
    std::int64_t mid = (lo + hi) / 2;
    int c = std::memcmp(s.Record(std::uint32_t(mid)), word.data(), std::size_t(len));
    if (c < 0)
      lo = mid + 1;
    else if (c > 0)
      hi = mid - 1;
    else
      return true;
  }
  return false;
}

bool LoadGameWords(const std::string& path, GameWordList* list) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<std::uint8_t> buf(list->DataSize());
  // A short read leaves got below DataSize(), which LoadPlain refuses.
  std::size_t got = buf.empty() ? 0 : std::fread(buf.data(), 1, buf.size(), f);
  std::fclose(f);
  return list->LoadScrambled(buf.data(), got);
}

bool FindGameWord(const GameWordList& list, const char* word, int len) {
  if (len < 1 || len > kGameMaxWordLength) return false;
  // Look no further than one byte past len: the word may not be longer.
  std::size_t n = strnlen(word, std::size_t(len) + 1);
  return list.Contains(std::string_view(word, n), len);
}

GameSectionView GameSection(const GameWordList& list, int len) {
  return list.Section(len);
}

int RandomIndex(GameRandom& random, int n) {
  // Drawn before n is checked, so the generator advances by one value whatever n is.
  int r = random.Next();
  if (n < 1) return 0;
  // The product is taken in 64 bits. For r = 16384 and n = 5 it is 81920, and the shift gives 2.
  return int((std::int64_t(r) * n) >> 15);
}

LetterCounts CountLetters(std::string_view text) {
  LetterCounts counts{};
  for (char c : text)
    if (c >= 'a' && c <= 'z') ++counts[c - 'a'];
  return counts;
}

bool RecordFitsCounts(const char* record, int len, const LetterCounts& counts) {
  LetterCounts left = counts;
  for (int i = 0; i < len; ++i) {
    char c = record[i];
    // Tests the count before lowering it: a letter whose count is already 0 ends the check at
    // once, so the wrapped value is never used.
    if (c < 'a' || c > 'z' || left[c - 'a']-- == 0) return false;
  }
  return true;
}

bool CanMakeFromLetters(std::string_view word, std::string_view supply) {
  LetterCounts left = CountLetters(supply);
  for (char c : word)
    if (c < 'a' || c > 'z' || left[c - 'a']-- == 0) return false;
  return true;
}

RecordRange NarrowRecordRange(const GameSectionView& s, RecordRange range, int pos,
                              unsigned char c) {
  std::uint32_t lo = range.lo, hi = range.hi;
  while (lo < hi) {
    std::uint32_t mid = lo + (hi - lo) / 2;
    if (static_cast<unsigned char>(s.Record(mid)[pos]) < c)
      lo = mid + 1;
    else
      hi = mid;
  }
  const std::uint32_t first = lo;
  // The first search has pulled hi down to the start of the run, so the end is searched for up to
  // the old limit. With bytes a, c, c, d at pos, c gives [1, 3) and b gives the empty [1, 1).
  hi = range.hi;
  while (lo < hi) {
    std::uint32_t mid = lo + (hi - lo) / 2;
    if (static_cast<unsigned char>(s.Record(mid)[pos]) <= c)
      lo = mid + 1;
    else
      hi = mid;
  }
  return RecordRange{first, lo};
}

}  // namespace lexvra::games

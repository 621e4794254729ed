// The games' word list (the games data file lexvra.gdb, layout in
// docs/games-data-format.md) and the small routines the four games share:
// the seedable 15-bit random generator, RandomIndex and CanMakeFromLetters.
//
// The file holds ten sections, one per word length 1 to 10, each an array
// of fixed-width records (the word's L letters a-z and a zero byte), sorted,
// with no header; the record counts are fixed by the program
// (kGameWordCounts), so a word is found by binary search with no index and
// no allocation. Every byte is stored XOR-ed with a key that depends on its
// position (ScrambleGameWords).
#pragma once

#include "format/Random15.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra::games {

constexpr int kGameMaxWordLength = 10;

// Records per word length, indexed 0 to 11; lengths 0 and 11 are always
// empty. Tests use small counts; the games data file uses kGameWordCounts.
using GameWordCounts = std::array<std::uint32_t, kGameMaxWordLength + 2>;

constexpr GameWordCounts kGameWordCounts = {0,     6,     82,    809,   3333,  7029,
                                            11587, 16513, 18621, 17991, 15733, 0};

// Size of the data for a set of counts: the sum of count(L) * (L + 1).
constexpr std::size_t GameWordsDataSize(const GameWordCounts& counts) {
  std::size_t size = 0;
  for (int len = 1; len <= kGameMaxWordLength; ++len) size += std::size_t(counts[len]) * (len + 1);
  return size;
}

// 796,108 bytes: the length of lexvra.gdb.
constexpr std::size_t kGameWordsFileSize = GameWordsDataSize(kGameWordCounts);
static_assert(kGameWordsFileSize == 796108, "games data size");

// The one-byte scrambling constant k shared by the reader and the builder.
constexpr std::uint8_t kGameWordsKey = 0x5B;

// XORs data[0..size) with the key stream k, k - k, k - 2k, ... (mod 256):
// byte i with k * (1 - i) mod 256. The same call scrambles and unscrambles.
void ScrambleGameWords(std::uint8_t* data, std::size_t size, std::uint8_t key = kGameWordsKey);

// A section of the list: count records of width bytes (the word's length
// plus its zero byte), starting at first. An empty section has count 0.
struct GameSectionView {
  const char* first = nullptr;
  std::uint32_t count = 0;
  std::uint32_t width = 0;
  // Record i (i < count): width - 1 letters and a zero byte in a valid file.
  const char* Record(std::uint32_t i) const { return first + std::size_t(i) * width; }
};

// Records [lo, hi) of a section.
struct RecordRange {
  std::uint32_t lo = 0;
  std::uint32_t hi = 0;
};

// The records of range whose byte at pos is c. REQUIRES: every record of
// range shares its first pos bytes; the section being sorted, the records
// with byte c at pos are then contiguous. Two binary searches, no
// allocation: the fast game searches stop a path as soon as no word begins
// with its letters.
RecordRange NarrowRecordRange(const GameSectionView& s, RecordRange range, int pos,
                              unsigned char c);

class GameWordList {
 public:
  explicit GameWordList(const GameWordCounts& counts = kGameWordCounts);

  const GameWordCounts& Counts() const { return m_counts; }
  std::size_t DataSize() const { return m_data.size(); }

  // Takes a scrambled image of the list: unscrambles its first DataSize()
  // bytes into the list. Returns false, leaving the list's content of no
  // use, when size is smaller than DataSize(); bytes after DataSize() are
  // ignored. The content is not checked: a file of the right size with
  // other bytes loads, and the games then judge words by what it holds.
  [[nodiscard]] bool LoadScrambled(const std::uint8_t* data, std::size_t size);

  // Takes the plain (unscrambled) image; the same rules as LoadScrambled.
  [[nodiscard]] bool LoadPlain(const std::uint8_t* data, std::size_t size);

  // Section len (1 to 10); an empty view for any other length.
  GameSectionView Section(int len) const;

  // True when word, exactly len characters long, is a record of section
  // len. Binary search over the section, no allocation. Any length outside
  // 1 to 10 answers false; so does a word of another length.
  bool Contains(std::string_view word, int len) const;

 private:
  GameWordCounts m_counts;
  std::array<std::size_t, kGameMaxWordLength + 2> m_offsets;
  std::vector<char> m_data;
};

// Reads the games data file at path into list. Returns true only when the
// whole DataSize() bytes were read; a longer file loads (the rest is
// ignored); a missing, unreadable or shorter file returns false. The
// window then shows kGamesDataProblemText.
[[nodiscard]] bool LoadGameWords(const std::string& path, GameWordList* list);

// list.Contains(word, len), for a zero-terminated word.
bool FindGameWord(const GameWordList& list, const char* word, int len);

// list.Section(len).
GameSectionView GameSection(const GameWordList& list, int len);

// The seedable 15-bit generator (the window seeds it with the time, tests
// and the command line with a fixed number).
using GameRandom = lexvra::Random15;

constexpr int kGameRandomMax = Random15::kMax;

// floor(r * n / 32768) for the next value r: 0 to n - 1 for n from 1 to
// 32,767. A count below 1 answers 0 (and still draws a value).
int RandomIndex(GameRandom& random, int n);

// True when every letter of word can be taken from the multiset of letters
// a-z in supply, each used at most once. Characters of supply outside a-z
// are ignored; one in word answers false. An empty word answers true.
bool CanMakeFromLetters(std::string_view word, std::string_view supply);

// The 26 letter counts of text (a-z only; other characters ignored).
using LetterCounts = std::array<std::uint32_t, 26>;
LetterCounts CountLetters(std::string_view text);

// True when the len letters at record can all be taken from counts
// (counts is not changed). A byte outside a-z answers false.
bool RecordFitsCounts(const char* record, int len, const LetterCounts& counts);

}  // namespace lexvra::games

// Arbitrary bytes as a games data file, with small record counts (the
// file's real counts need 796,108 bytes, more than a fuzzer grows an input
// to; the reader and the games take any counts alike). The first ten bytes
// give the count of each word length (0 to 15), the next sixteen the
// letters the games are played with, the rest is the scrambled file. Every
// game runs on it: lookups, anagrams, a Baffle grid and its design, a
// Conundrum pick and check, Scramble's longest words; what they give must
// be of the lengths asked for, made of the letters.
#include "games/Anagrams.h"
#include "games/Baffle.h"
#include "games/Conundrum.h"
#include "games/GameWordList.h"
#include "games/Scramble.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace lexvra::games;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kCounts = 10, kLetters = 16;
  if (size < kCounts + kLetters) return 0;
  GameWordCounts counts{};
  for (int len = 1; len <= kGameMaxWordLength; ++len) counts[len] = data[len - 1] % 16;
  std::string letters(reinterpret_cast<const char*>(data + kCounts), kLetters);
  const uint8_t* file = data + kCounts + kLetters;
  const size_t fileSize = size - kCounts - kLetters;

  GameWordList words(counts);
  if (!words.LoadScrambled(file, fileSize)) {
    if (fileSize >= words.DataSize()) std::abort();
    return 0;
  }
  for (int len = 0; len <= kGameMaxWordLength + 1; ++len) {
    const GameSectionView section = words.Section(len);
    for (uint32_t i = 0; i < section.count; ++i) {
      const std::string record(section.Record(i), section.width - 1);
      (void)words.Contains(record, len);
    }
    (void)words.Contains(letters.substr(0, std::size_t(len < 16 ? len : 16)), len);
  }

  std::vector<std::string> results;
  for (const std::size_t n : {std::size_t(2), std::size_t(5), std::size_t(9), std::size_t(16)}) {
    for (GameActivity activity : {GameActivity::kAnagrams, GameActivity::kConundrum}) {
      const int found = ListAnagrams(words, letters.substr(0, n), activity, &results);
      if (found < 0 || std::size_t(found) > results.size()) std::abort();
    }
  }
  // The list is searched as sorted; a file whose records are not sorted
  // gives other words, but never any of another length.
  for (const std::string& word : SolveBaffleGrid(words, letters.c_str())) {
    if (word.size() < 3 || word.size() > 10) std::abort();
  }
  GameRandom random(data[0] | uint32_t(data[1]) << 8);
  BaffleGrid grid;
  (void)DesignBaffleGrid(words, random, &grid, 3);
  ConundrumPick pick;
  if (PickConundrumLetters(words, random, &pick)) {
    (void)CheckWord(words, pick.hidden, pick.letters, CheckMode::kConundrum);
  }
  (void)CheckWord(words, letters.substr(0, 9), letters.substr(7, 9), CheckMode::kScramble);
  const LongestWords longest =
      FindLongestWords(words, letters.substr(0, 9), letters.substr(3, 5), data[2] & 1);
  for (const std::string& word : longest.words) {
    if (int(word.size()) != longest.length || !CanMakeFromLetters(word, letters.substr(0, 9)))
      std::abort();
  }
  return 0;
}

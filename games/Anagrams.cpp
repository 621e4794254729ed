#include "games/Anagrams.h"

#include "games/GameTexts.h"

#include <cstring>

namespace lexvra::games {

int ListAnagrams(const GameWordList& words, std::string_view letters, GameActivity activity,
                 std::vector<std::string>* results) {
  results->clear();
  int count = 0;
  const int len = int(letters.size());
  bool letterSet = true;
  for (char c : letters)
    if (c < 'a' || c > 'z') letterSet = false;
  if (len >= 2 && letterSet) {
    // Comparing letter counts finds the same records as comparing sorted
    // copies, since a record of the same length that fits the counts uses
    // every letter exactly once.
    const LetterCounts counts = CountLetters(letters);
    const GameSectionView s = words.Section(len);
    for (std::uint32_t i = 0; i < s.count; ++i) {
      const char* rec = s.Record(i);
      if (!RecordFitsCounts(rec, len, counts)) continue;
      if (activity == GameActivity::kAnagrams && std::memcmp(rec, letters.data(), len) == 0)
        continue;
      results->emplace_back(rec, std::size_t(len));
      ++count;
    }
  }
  if (count == 0) results->emplace_back(kNoAnagramsText);
  return count;
}

}  // namespace lexvra::games

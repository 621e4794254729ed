/*
 * Picks a random entry by collecting the marked ones, drawing a number wide enough for their count
 * and reducing it modulo that count.
 */
#include "app/core/StartEntry.h"

#include "engine/DictionaryFile.h"

namespace lexvra {

int32_t StartCandidateIndex(uint32_t drawn, int32_t count) {
  return count < 1 ? 0 : int32_t(drawn % uint32_t(count));
}

uint32_t DrawForCount(Random15& random, int32_t count) {
  // Drawn in its own statement so that the order of the two draws is fixed; operands of | have
  // none.
  const uint32_t high = uint32_t(random.Next());
  if (count <= Random15::kMax + 1) return high;
  // Draws of 1 and 5 join to 32,773, which with 40,000 candidates selects index 32,773, beyond the
  // reach of one draw.
  return (high << 15) | uint32_t(random.Next());
}

int32_t ChooseStartEntry(const std::vector<int32_t>& candidates, int32_t entryCount,
                         Random15& random) {
  if (!candidates.empty()) {
    const int32_t n = int32_t(candidates.size());
    return candidates[std::size_t(StartCandidateIndex(DrawForCount(random, n), n))];
  }
  if (entryCount < 1) return -1;
  return StartCandidateIndex(DrawForCount(random, entryCount), entryCount);
}

std::vector<int32_t> ReadStartCandidates(DictionaryFile& dictionary) {
  std::vector<int32_t> candidates;
  int32_t count = 0;
  if (dictionary.GetEntryCount(&count) != DictStatus::Ok || count < 1) return candidates;
  std::vector<uint32_t> words(std::size_t(count), 0);
  if (dictionary.GetEntryAttributes(0, count, words.data()) != DictStatus::Ok) return candidates;
  for (int32_t i = 0; i < count; ++i)
    if (words[std::size_t(i)] & kAttrStartCandidate) candidates.push_back(i);
  return candidates;
}

int32_t ChooseStartEntry(DictionaryFile& dictionary, Random15& random) {
  int32_t count = 0;
  // An unreadable count gives -1, while an unreadable attribute table only leaves the list empty,
  // so the draw covers all entries.
  if (dictionary.GetEntryCount(&count) != DictStatus::Ok) return -1;
  return ChooseStartEntry(ReadStartCandidates(dictionary), count, random);
}

}  // namespace lexvra

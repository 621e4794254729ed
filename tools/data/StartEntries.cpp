/*
 * Filters the entries of a DictSource in one pass, ranks those left and sets one attribute bit on
 * the best of them. Texts and keys are read side by side by index, so both lists must be filled,
 * in the same order, before the call.
 */
#include "tools/data/StartEntries.h"

#include "engine/DictionaryFile.h"
#include "tools/data/MarkupText.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace lexvra::data {

int MainSenseCount(const std::string& text) {
  // Phrases and phrasal verbs number their own senses; they do not make the
  // headword itself a rich entry.
  const std::size_t end = std::min(FindTag(text, kTagPhrases), FindTag(text, kTagPhrasalVerbs));
  // FindTag gives npos, the largest size_t, for an absent section, so min picks the section that
  // exists and, with neither, the whole text is counted.
  return int(CountTags(text, kTagSense, end));
}

std::size_t MarkStartEntries(const WordFacts& facts, DictSource* source,
                             const StartEntryOptions& options) {
  struct Candidate {
    int level;
    int senses;
    std::size_t entry;
  };
  std::vector<Candidate> candidates;
  for (std::size_t n = 0; n < source->entries.size() && n < source->keys.size(); ++n) {
    const std::string& text = source->entries[n];
    if (FindTag(text, kTagSoundedBold) != 0) continue;  // no recording
    const std::string& key = source->keys[n];
    if (key.size() < options.minLength ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    const auto level = facts.scowlLevel.find(key);
    if (level == facts.scowlLevel.end() || level->second > options.maxLevel) continue;
    const int senses = MainSenseCount(text);
    if (senses < options.minSenses) continue;
    candidates.push_back({level->second, senses, n});
  }
  // The entry index settles ties, so no two candidates compare equal and the unstable sort has one
  // possible result.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return std::make_tuple(a.level, -a.senses, a.entry) <
           std::make_tuple(b.level, -b.senses, b.entry);
  });
  if (candidates.size() > options.count) candidates.resize(options.count);
  // New words start at 0; resize and the |= below keep bits set earlier.
  source->attributes.resize(source->entries.size(), 0);
  for (const Candidate& c : candidates) source->attributes[c.entry] |= kAttrStartCandidate;
  return candidates.size();
}

}  // namespace lexvra::data

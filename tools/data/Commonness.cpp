#include "tools/data/Commonness.h"

#include "engine/Suggestions.h"
#include "tools/wordlists/WordListFiles.h"

#include <algorithm>
#include <cstdint>

namespace lexvra::data {

int ScowlSizeClass(int level) {
  static const int kLevels[] = {10, 20, 35, 40, 50, 55, 60, 70, 80};
  if (level < 1 || level >= 1000) return 0;
  int size = 10;
  for (int l : kLevels) {
    if (level <= l) return size;
    --size;
  }
  return 1;
}

int TagCountClass(uint32_t count) {
  int c = 0;
  while (count > 0 && c < 15) {
    ++c;
    count >>= 1;
  }
  return c;
}

uint8_t CommonnessByte(int scowlLevel, uint32_t tagCount) {
  return uint8_t(ScowlSizeClass(scowlLevel) * 16 + TagCountClass(tagCount));
}

void MarkCommonness(const EntryPlan& plan, const WordFacts& facts, DictSource* source) {
  source->attributes.resize(std::max(source->attributes.size(), plan.entries.size()), 0);
  for (std::size_t n = 0; n < plan.entries.size(); ++n) {
    const PlannedEntry& p = plan.entries[n];
    const std::string lower = wordlists::Lower(p.headword);
    auto level = facts.scowlLevel.find(p.headword);
    if (level == facts.scowlLevel.end()) level = facts.scowlLevel.find(lower);
    const int scowl = level == facts.scowlLevel.end() ? 1000 : level->second;
    uint32_t& word = source->attributes[n];
    word &= ~(kAttrCommonnessMask | kAttrNoSuggestion);
    // WordNet tags the senses of nouns, verbs, adjectives and adverbs only;
    // the words of the other parts of speech (the, of, which, because), the
    // most frequent of all, count as tagged most often.
    const bool closedClass =
        p.kind == PlannedEntry::Kind::Gcide || !p.gcideParts.empty() || !p.writtenParts.empty();
    const uint32_t tags = closedClass ? UINT32_MAX : p.tagCount;
    word |= uint32_t(CommonnessByte(scowl, tags)) << kAttrCommonnessShift;
    if (facts.offensive.count(lower)) word |= kAttrNoSuggestion;
  }
}

}  // namespace lexvra::data

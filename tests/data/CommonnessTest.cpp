// The commonness byte and the no-suggestion bit the default dictionary
// writes into the attribute words.
#include "engine/DictionaryFile.h"
#include "engine/Suggestions.h"
#include "tools/data/Commonness.h"

#include <gtest/gtest.h>

#include <climits>

namespace lexvra::data {
namespace {

TEST(Commonness, ClassesOfTheScowlLevelsAndTheTagCounts) {
  // A smaller SCOWL level means a commoner word, so the class falls as the level rises. 1000 and 0
  // are not levels of the lists and both give class 0.
  const std::pair<int, int> levels[] = {{10, 10}, {20, 9}, {35, 8}, {40, 7}, {50, 6},   {55, 5},
                                        {60, 4},  {70, 3}, {80, 2}, {95, 1}, {1000, 0}, {0, 0}};
  for (const auto& [level, size] : levels) EXPECT_EQ(ScowlSizeClass(level), size) << level;
  // The class is the number of bits in the count, capped at 15 so that it fits four bits: 3 needs
  // two bits, 16383 needs fourteen, and UINT32_MAX would need 32.
  const std::pair<uint32_t, int> counts[] = {{0, 0},      {1, 1},      {2, 2},          {3, 2},
                                             {4, 3},      {7, 3},      {8, 4},          {1000, 10},
                                             {16383, 14}, {16384, 15}, {UINT32_MAX, 15}};
  for (const auto& [count, c] : counts) EXPECT_EQ(TagCountClass(count), c) << count;
  // SCOWL orders first; the counts order the words of one size.
  EXPECT_EQ(CommonnessByte(10, 0), 160);
  // The byte is 16 times the size class plus the tag class, so even a capped count cannot cross a
  // size: 9 * 16 + 15 = 159 stays below 160.
  EXPECT_LT(CommonnessByte(20, 100000), CommonnessByte(10, 0));
  EXPECT_LT(CommonnessByte(10, 3), CommonnessByte(10, 4));
}

TEST(Commonness, MarksEveryPlannedEntryAndKeepsTheOtherBits) {
  EntryPlan plan;
  auto add = [&](const char* headword, uint32_t tags, PlannedEntry::Kind kind) {
    PlannedEntry p;
    p.headword = headword;
    p.tagCount = tags;
    p.kind = kind;
    plan.entries.push_back(p);
  };
  add("colour", 20, PlannedEntry::Kind::WordNet);
  add("the", 0, PlannedEntry::Kind::Gcide);  // a function word: no tags of its own
  add("Zyzzyva", 0, PlannedEntry::Kind::WordNet);
  add("London", 3, PlannedEntry::Kind::WordNet);  // found in lower case
  add("slur", 2, PlannedEntry::Kind::WordNet);
  WordFacts facts;
  facts.scowlLevel = {{"colour", 10}, {"the", 10}, {"london", 35}, {"slur", 50}};
  facts.offensive = {"slur"};
  DictSource source;
  source.entries.resize(plan.entries.size());
  // One word for five entries: the call has to grow the list, clear the old commonness bits and
  // keep the start-candidate bit.
  source.attributes = {kAttrStartCandidate | kAttrCommonnessMask};  // stale bits go
  MarkCommonness(plan, facts, &source);
  ASSERT_EQ(source.attributes.size(), plan.entries.size());
  // 10 * 16 + 5, since 20 tags need five bits.
  EXPECT_EQ(source.attributes[0], kAttrStartCandidate | (165u << kAttrCommonnessShift));
  // 10 * 16 + 15: the GCIDE entry gets the top tag class although its own count is 0.
  EXPECT_EQ(AttrCommonness(source.attributes[1]), 175);
  EXPECT_EQ(source.attributes[2], 0u);
  EXPECT_EQ(AttrCommonness(source.attributes[3]), 8 * 16 + 2);
  EXPECT_EQ(source.attributes[4],
            kAttrNoSuggestion | (uint32_t(6 * 16 + 2) << kAttrCommonnessShift));
}

}  // namespace
}  // namespace lexvra::data

/*
 * Checks how the entry shown at start is picked. Candidates are the entries marked in a
 * dictionary's attribute table; a random number picks one of them by remainder, and without
 * candidates the draw runs over the whole dictionary. The last test runs these steps together on
 * small dictionaries compiled in memory, the others on plain lists and seeded generators.
 */
#include "app/core/StartEntry.h"

#include "engine/DictionaryFile.h"
#include "tools/compiler/DictWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace lexvra {
namespace {

// For 32767 the remainder is 32767 - 27 * 1207 = 178. A count of zero or less gives index 0
// without dividing.
TEST(StartEntryTest, DrawnNumberSelectsByItsRemainder) {
  const struct {
    uint32_t drawn;
    int32_t count;
    int32_t index;
  } cases[] = {
      {0, 1207, 0},
      {1207, 1207, 0},
      {1207 * 27, 1207, 0},  // multiples: the first
      {1206, 1207, 1206},
      {1207 * 5 - 1, 1207, 1206},  // one less: the last
      {32767, 1207, 32767 % 1207},
      {5, 1, 0},
      {5, 0, 0},
      {5, -3, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartCandidateIndex(c.drawn, c.count), c.index) << c.drawn << " of " << c.count;
}

// Two generators with the same seed stay in step only if a choice depends on nothing but its
// arguments and the numbers drawn.
TEST(StartEntryTest, SeededDrawsRepeatAndStayAmongTheCandidates) {
  const std::vector<int32_t> candidates{151, 170, 209, 65740};
  Random15 a(42), b(42);
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) {
    const int32_t e = ChooseStartEntry(candidates, 65800, a);
    EXPECT_EQ(e, ChooseStartEntry(candidates, 65800, b));
    seen.insert(e);
  }
  EXPECT_EQ(seen, std::set<int32_t>(candidates.begin(), candidates.end()));
}

TEST(StartEntryTest, WithoutCandidatesEveryEntryCanBeDrawn) {
  Random15 random(7);
  EXPECT_EQ(ChooseStartEntry({}, 0, random), -1);
  EXPECT_EQ(ChooseStartEntry({}, 1, random), 0);
  // A dictionary larger than one 15-bit draw: entries above 32,767 come up.
  int32_t highest = -1;
  // A single 15-bit number ends at 32767, so the check after the loop passes only if a choice
  // combines more than one.
  for (int i = 0; i < 400; ++i) {
    const int32_t e = ChooseStartEntry({}, 65800, random);
    ASSERT_GE(e, 0);
    ASSERT_LT(e, 65800);
    highest = std::max(highest, e);
  }
  EXPECT_GT(highest, 32767);
}

// Numbering from 1000 keeps the keys equally long, so their alphabetical order is also their index
// order.
DictSource Source(int entries, const std::vector<uint32_t>& attributes) {
  DictSource s;
  for (int i = 0; i < entries; ++i) {
    const std::string w = "w" + std::to_string(1000 + i);
    s.keys.push_back(w);
    s.entries.push_back("{bf" + w + "} text");
  }
  s.attributes = attributes;
  return s;
}

// A compiled dictionary opened from memory.
class Compiled {
 public:
  // A failed build is reported with EXPECT because the ASSERT macros return from the function,
  // which a constructor does not allow.
  explicit Compiled(const DictSource& source) {
    const Status built = BuildDictionaryImage(source, DictWriterOptions{}, &m_image);
    EXPECT_TRUE(built.ok()) << built.message();
    EXPECT_EQ(dict.OpenStream(fmemopen(m_image.data(), m_image.size(), "rb")), DictStatus::Ok);
  }
  DictionaryFile dict;

 private:
  std::vector<uint8_t> m_image;
};

TEST(StartEntryTest, CandidatesAreTheEntriesMarkedInTheAttributeTable) {
  // Entries 1 and 3 have bit 0 set, entry 4 has only bit 1, and entry 5 has no attribute at all
  // and so is no candidate.
  Compiled marked(Source(6, {0, 1, 0, 3, 2}));  // bit 0 only
  EXPECT_EQ(ReadStartCandidates(marked.dict), (std::vector<int32_t>{1, 3}));
  Compiled unmarked(Source(4, {}));
  EXPECT_TRUE(ReadStartCandidates(unmarked.dict).empty());

  Random15 random(3);
  std::set<int32_t> fromMarked, fromAll;
  for (int i = 0; i < 100; ++i) {
    fromMarked.insert(ChooseStartEntry(marked.dict, random));
    fromAll.insert(ChooseStartEntry(unmarked.dict, random));
  }
  EXPECT_EQ(fromMarked, (std::set<int32_t>{1, 3}));
  EXPECT_EQ(fromAll, (std::set<int32_t>{0, 1, 2, 3}));

  DictionaryFile closed;
  EXPECT_TRUE(ReadStartCandidates(closed).empty());
  EXPECT_EQ(ChooseStartEntry(closed, random), -1);
}

}  // namespace
}  // namespace lexvra

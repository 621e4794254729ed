// Searches of ordered indexes: a file whose header carries the order marks
// has its searches read only the run of blocks that can hold their matches.
// Held against the same file without the marks, which every search reads
// whole, on seeded dictionaries of tiny blocks (so most records lie at a
// block's edge) with every kind of key, every option set and damaged
// blocks; and against the reference folds where the file is sound.
#include "engine/DictionaryFile.h"
#include "engine/IndexRange.h"
#include "engine/SearchKey.h"
#include "tests/engine/EngineReference.h"
#include "tests/engine/EngineTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace lexvra {
namespace {

using namespace testing;

// What the order-key start of OrderedStart rests on: a letter whose plain
// form keeping case is letters and digits folds, with case, to that form
// lower-cased.
TEST(OrderedStart, PlainLettersFoldToTheirLowerCase) {
  for (int row = 0; row < kSpecialCharCount; ++row) {
    const SpecialChar& c = SpecialCharAt(row);
    if (c.kind != kKindLetter) continue;
    std::string plain = c.plain;
    if (!std::all_of(plain.begin(), plain.end(), [](char ch) { return std::isalnum(ch); }))
      continue;
    for (char& ch : plain) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(plain, c.plainLower) << c.code;
  }
}

TEST(OrderedStart, WhatEachFoldTells) {
  const FoldOptions none{false, false, false}, caseAccents{true, true, false},
      all{true, true, true}, accentsPunct{false, true, true};
  const struct {
    const char* pattern;
    FoldOptions options;
    IndexKind index;
    const char* start;
  } cases[] = {
      {"women", caseAccents, IndexKind::Words, "women"},           // the order's own fold
      {"ice-cream*", caseAccents, IndexKind::Words, "ice-cream"},  // up to the wildcard
      {"Women", none, IndexKind::Words, "women"},                  // lower-cased
      {"caf&hb", none, IndexKind::Words, "caf"},                   // a code: not told
      {"ice-cream", none, IndexKind::Headwords, "ice"},
      {"icecream", all, IndexKind::Headwords, "icecream"},
      {"icecream", accentsPunct, IndexKind::Headwords, "icecream"},
      {"icecream", accentsPunct, IndexKind::Words, ""},  // where was the hyphen?
      {"*ness", caseAccents, IndexKind::Words, ""},
      {"w?men", none, IndexKind::Headwords, "w"},
      {"R2@d2", none, IndexKind::Headwords, "r2@d2"},
      {"", all, IndexKind::Headwords, ""},
  };
  for (const auto& c : cases) {
    char out[detail::kMaxOrderedStart + 1];
    const std::size_t n = detail::OrderedStart(c.pattern, c.options, c.index, out);
    EXPECT_EQ(std::string(out, n), c.start) << c.pattern;
    EXPECT_EQ(out[n], '\0');
  }
  char out[detail::kMaxOrderedStart + 1];
  EXPECT_EQ(detail::OrderedStart(std::string(120, 'a').c_str(), all, IndexKind::Headwords, out),
            detail::kMaxOrderedStart);
}

// Letters in both cases, codes of letters (with case and without), of the
// ampersand, the pound sign and a symbol, punctuation, digits, a raw
// accented byte and a lone ampersand.
const char* const kUnits[] = {"a",   "b",   "c", "ab", "A", "B", "&aa", "&bj",  "&hb", "&ag", "&cc",
                              "&lm", "&af", "-", " ",  "1", "'", "@",   "\xE9", "&",   "_"};

std::string OrderKey(const std::string& item, IndexKind index) {
  char key[kKeyBufferSize];
  (void)MakeOrderKey(item.c_str(), index, key);
  return key;
}

struct Generated {
  DictSource source;
  std::vector<uint8_t> marked;    // as the writer makes it
  std::vector<uint8_t> unmarked;  // the same bytes without the order marks
};

Generated Generate(Random& r) {
  Generated g;
  std::vector<std::string> keys;
  for (int i = 20 + r.Below(110); i > 0; --i) {
    std::string key = r.Units(kUnits, 1, 5);
    if (r.Chance(4)) key = std::string(84 + r.Below(8), 'b') + key;  // near the key limit
    keys.push_back(key);
  }
  // Entries in the headword order, as the default data has them.
  std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    return OrderKey(a, IndexKind::Headwords) < OrderKey(b, IndexKind::Headwords);
  });
  for (const std::string& key : keys) {
    g.source.keys.push_back(key);
    g.source.entries.push_back(Entry(key));
  }
  const int entries = int(keys.size());
  for (int i = 40 + r.Below(200); i > 0; --i) {
    std::string record = r.Chance(30) ? keys[r.Below(entries)] : r.Units(kUnits, 1, 4);
    if (r.Chance(3)) record = std::string(86 + r.Below(6), 'c') + record;
    if (!r.Chance(5)) {
      record += ":";
      for (int k = r.Below(3); k >= 0; --k) record += std::to_string(r.Below(entries + 3)) + ",";
    }
    g.source.records.push_back(record);
  }
  // Tiny blocks: two to five items each.
  g.marked = BuildImage(g.source, {300, uint32_t(16 + r.Below(30)), uint32_t(20 + r.Below(60))});
  g.unmarked = g.marked;
  SetLE32(&g.unmarked, kWordOrderField, 0);
  SetLE32(&g.unmarked, kHeadwordOrderField, 0);
  return g;
}

struct Found {
  DictStatus status;
  int32_t count;
  std::vector<int32_t> members;
  int32_t first;
  bool operator==(const Found& o) const {
    return status == o.status && count == o.count && members == o.members && first == o.first;
  }
};

Found Search(DictionaryFile& dict, const std::string& pattern, FoldOptions o, IndexKind index) {
  Found f{DictStatus::Ok, -1, {}, -2};
  f.status = dict.SearchIndex(pattern.c_str(), o, index, &f.count);
  f.members = Members(dict);
  if (index == IndexKind::Headwords && f.status == DictStatus::Ok)
    f.status = dict.FindFirstHeadword(pattern.c_str(), o, &f.first);
  return f;
}

// A pattern from an item: its key under the options, whole, cut before a
// "*", or with a "?" in it; or a few units at random.
std::string Pattern(Random& r, const std::vector<std::string>& items, FoldOptions o,
                    IndexKind index) {
  if (items.empty() || r.Chance(15)) return r.Units(kUnits, 1, 3) + (r.Chance(50) ? "*" : "");
  std::string p = reference::SearchKey(items[r.Below(int(items.size()))], o.foldCase, o.foldAccents,
                                       o.dropPunct, index == IndexKind::Headwords ? '\0' : ':');
  if (r.Chance(40)) p = p.substr(0, r.Below(int(p.size()) + 1)) + "*";
  if (!p.empty() && r.Chance(15)) p[r.Below(int(p.size()))] = '?';
  return p;
}

class OrderedIndexModel : public ::testing::TestWithParam<uint32_t> {};

TEST_P(OrderedIndexModel, NarrowedSearchesAgreeWithTheWholeScan) {
  Random r(GetParam());
  Generated g = Generate(r);
  // Damage: a block of either index in most seeds.
  if (r.Chance(70)) {
    CorruptBlock(&g.marked, Region::Keys,
                 uint32_t(r.Below(int(BlockCount(g.marked, Region::Keys)))));
    CorruptBlock(&g.marked, Region::Words,
                 uint32_t(r.Below(int(BlockCount(g.marked, Region::Words)))));
    std::copy(g.marked.begin() + 32, g.marked.end(), g.unmarked.begin() + 32);
  }
  using Caching = DictionaryFile::ScanCaching;
  const Caching caching[] = {Caching::None, Caching::DecodedIndexBlocks, Caching::All};
  DictionaryFile narrowed[3], whole;
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(OpenImage(narrowed[c], g.marked), DictStatus::Ok);
    narrowed[c].SetScanCaching(caching[c]);
  }
  ASSERT_EQ(OpenImage(whole, g.unmarked), DictStatus::Ok);
  whole.SetScanCaching(Caching::None);

  int fewerReads = 0, hits = 0;
  for (int round = 0; round < 150; ++round) {
    const FoldOptions o{r.Chance(50), r.Chance(50), r.Chance(50)};
    const IndexKind index = r.Chance(50) ? IndexKind::Headwords : IndexKind::Words;
    const std::string pattern =
        Pattern(r, index == IndexKind::Headwords ? g.source.keys : g.source.records, o, index);
    const std::string what = "pattern '" + pattern + "' options " + std::to_string(o.foldCase) +
                             std::to_string(o.foldAccents) + std::to_string(o.dropPunct) +
                             (index == IndexKind::Words ? " words" : " headwords");
    const int before = whole.TEST_BlockReads();
    const Found want = Search(whole, pattern, o, index);
    const int wholeReads = whole.TEST_BlockReads() - before;
    hits += want.count > 0;
    for (int c = 0; c < 3; ++c) {
      const int start = narrowed[c].TEST_BlockReads();
      EXPECT_TRUE(Search(narrowed[c], pattern, o, index) == want)
          << what << ", caching " << c << ": " << want.count << " entries in the whole scan";
      if (c == 0) fewerReads += narrowed[c].TEST_BlockReads() - start < wholeReads;
    }
  }
  EXPECT_GT(hits, 30);
  // Searches that start with a wildcard, a code or punctuation, and those of
  // the word index with punctuation dropped, read every block.
  EXPECT_GT(fewerReads, 5) << "the marks narrow searches";
}

INSTANTIATE_TEST_SUITE_P(Seeds, OrderedIndexModel, ::testing::Range(1u, 61u));

// On a sound file the narrowed searches find what the reference folds and
// glob find over the source.
TEST(OrderedIndex, SoundFileAgreesWithTheReference) {
  for (uint32_t seed = 100; seed < 110; ++seed) {
    Random r(seed);
    Generated g = Generate(r);
    DictionaryFile dict;
    ASSERT_EQ(OpenImage(dict, g.marked), DictStatus::Ok);
    dict.SetScanCaching(DictionaryFile::ScanCaching::DecodedIndexBlocks);
    for (int round = 0; round < 80; ++round) {
      const FoldOptions o{r.Chance(50), r.Chance(50), r.Chance(50)};
      const IndexKind index = r.Chance(50) ? IndexKind::Headwords : IndexKind::Words;
      const std::vector<std::string>& items =
          index == IndexKind::Headwords ? g.source.keys : g.source.records;
      const std::string pattern = Pattern(r, items, o, index);
      std::vector<int32_t> expected;
      const char terminator = index == IndexKind::Headwords ? '\0' : ':';
      for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string key =
            reference::SearchKey(items[i], o.foldCase, o.foldAccents, o.dropPunct, terminator);
        if (!reference::Glob(pattern.c_str(), key.c_str())) continue;
        if (index == IndexKind::Headwords) {
          expected.push_back(int32_t(i));
          continue;
        }
        const std::size_t colon = items[i].find(':');
        for (std::size_t p = colon; p != std::string::npos && p < items[i].size();) {
          if (!std::isdigit(static_cast<unsigned char>(items[i][p]))) {
            ++p;
            continue;
          }
          const int32_t n = std::stoi(items[i].substr(p));
          if (n < int32_t(g.source.keys.size())) expected.push_back(n);
          while (p < items[i].size() && std::isdigit(static_cast<unsigned char>(items[i][p]))) ++p;
        }
      }
      std::sort(expected.begin(), expected.end());
      expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
      const Found got = Search(dict, pattern, o, index);
      EXPECT_EQ(got.members, expected) << "pattern '" << pattern << "' seed " << seed;
      if (index == IndexKind::Headwords) {
        EXPECT_EQ(got.first, expected.empty() ? -1 : expected.front()) << pattern;
      }
    }
  }
}

}  // namespace
}  // namespace lexvra

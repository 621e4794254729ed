// The engine against simple models on seeded random dictionaries: keys,
// texts and word-index records drawn from a small alphabet with special-
// character codes, so that matches are common; tiny blocks, so that every
// search crosses many of them. The searches are checked against linear
// scans over the source with the reference folds and matchers, the match
// set against a std::set, and a cached engine against one without caches.
#include "engine/DictionaryFile.h"
#include "tests/engine/EngineReference.h"
#include "tests/engine/EngineTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace lexvra {
namespace {

using namespace testing;

const char* const kKeyUnits[] = {"a",   "b",   "c",   "ab", "A", "B", "&aa", "&bj",
                                 "&af", "&cc", "&lm", "-",  " ", "1", "'",   "\xE9"};
// The space is listed three times and the double space once, so words break often. Lone pieces
// such as "{ba", "}", "{xx", "#" and "&" let markup appear unclosed or out of place.
const char* const kTextUnits[] = {"a",   "b",   "c", "ab", "ba", "A", "&ag", "&bj", "&af",
                                  "&lm", " ",   " ", " ",  "  ", "-", "'",   "1",   "{ba",
                                  "}",   "{xx", "#", ".",  "&",  "~", "\xE9"};
const char* const kPatternUnits[] = {"a", "b", "c", "A", "*", "?", "&aa", "_", "-", " ", "l0"};
const char* const kTermUnits[] = {"a", "b", "c", "ab", "*", "?", "&ag", "e", "l0", "-", "A"};

struct Model {
  DictSource source;
  int32_t entries() const { return int32_t(source.entries.size()); }
};

// Everything is drawn from the one generator in sequence, so a seed fixes the whole dictionary.
// Adding, removing or reordering a draw changes all that follows for that seed.
Model MakeModel(Random& r) {
  Model m;
  // At least one entry exists, which the later r.Below(m.entries()) needs.
  const int n = 1 + r.Below(90);
  for (int i = 0; i < n; ++i) {
    std::string key = r.Units(kKeyUnits, 1, 6);
    if (r.Chance(3)) key = std::string(85 + r.Below(10), 'a') + key;  // near the key limit
    std::string text;
    // A few entries stay empty; the others start with the three-byte tag that ReferenceHeadword
    // skips.
    if (!r.Chance(4)) {
      text = "{hw";
      if (r.Chance(20)) text += "#" + r.Units(kTextUnits, 0, 2) + "#";
      text += r.Units(kTextUnits, 0, 4) + "}";
      if (r.Chance(20)) text += "{ba" + r.Units(kTextUnits, 0, 2) + "}";
      text += r.Units(kTextUnits, 0, 25);
    }
    m.source.keys.push_back(key);
    m.source.entries.push_back(text);
  }
  for (int i = r.Below(40); i > 0; --i) {
    std::string record = r.Units(kKeyUnits, 1, 4);
    // A record left without a colon can match a pattern but names no entry.
    if (!r.Chance(10)) {
      record += ":";
      for (int k = r.Below(4); k > 0; --k) {
        // Numbers from n to n + 4, and those from 100000 up, name no entry and must be ignored by
        // a search.
        record += std::to_string(r.Chance(10) ? 100000 + r.Below(1000) : r.Below(n + 5));
        // An "x" now and then replaces the comma, since any non-digit ends a number.
        record += r.Chance(90) ? "," : "x";
      }
    }
    m.source.records.push_back(record);
  }
  return m;
}

// Cuts the headword out by offsets. For "{hw#x#ab}{bac}d" the scan starts at 3, skips "#x#" to 6,
// takes "ab" up to the brace at 8, then adds "c" from the {ba} group that follows directly, giving
// "abc".
std::string ReferenceHeadword(const std::string& text) {
  std::size_t i = std::min<std::size_t>(3, text.size());
  // With no closing '#', i moves to the end of the text and the headword comes out empty.
  if (i < text.size() && text[i] == '#') {
    const std::size_t close = text.find('#', i + 1);
    i = close == std::string::npos ? text.size() : close + 1;
  }
  const std::size_t brace = text.find('}', i);
  std::string headword = text.substr(i, brace == std::string::npos ? std::string::npos : brace - i);
  // brace + 1 is at most text.size(), a start that compare accepts, so a brace at the very end is
  // no special case.
  if (brace != std::string::npos && text.compare(brace + 1, 3, "{ba") == 0 &&
      brace + 4 <= text.size()) {
    const std::size_t end = text.find('}', brace + 4);
    headword +=
        text.substr(brace + 4, end == std::string::npos ? std::string::npos : end - brace - 4);
  }
  return headword;
}

// Gives the entries a search must find. For headwords the position of the key is the entry number;
// for words the numbers after the colon of each matching record are gathered, and the set sorts
// them and drops duplicates.
std::set<int32_t> ReferenceIndex(const Model& m, const std::string& pattern, FoldOptions o,
                                 IndexKind index) {
  std::set<int32_t> found;
  if (index == IndexKind::Headwords) {
    for (int32_t i = 0; i < m.entries(); ++i) {
      const std::string key =
          reference::SearchKey(m.source.keys[i], o.foldCase, o.foldAccents, o.dropPunct, '\0');
      if (reference::Glob(pattern.c_str(), key.c_str())) found.insert(i);
    }
    return found;
  }
  for (const std::string& record : m.source.records) {
    const std::string key =
        reference::SearchKey(record, o.foldCase, o.foldAccents, o.dropPunct, ':');
    if (!reference::Glob(pattern.c_str(), key.c_str())) continue;
    const std::size_t colon = record.find(':');
    if (colon == std::string::npos) continue;
    // Every run of digits is one entry number.
    for (std::size_t i = colon + 1; i < record.size();) {
      if (!isdigit(static_cast<unsigned char>(record[i]))) {
        ++i;
        continue;
      }
      // The cap keeps a long run of digits from overflowing, yet stays far above any int32_t, so a
      // capped number is still rejected below.
      long long v = 0;
      for (; i < record.size() && isdigit(static_cast<unsigned char>(record[i])); ++i)
        v = std::min(v * 10 + (record[i] - '0'), 1LL << 40);
      if (v < m.entries()) found.insert(int32_t(v));
    }
  }
  return found;
}

// An empty string means the term is absent. The operator counts only when both terms are present.
struct Query {
  std::string a, b;
  bool exactA, exactB;
  TermOperator op;
};

bool Selected(const Query& q, const std::string& text) {
  const auto forms = reference::SearchForm(text);
  auto occurs = [&](const std::string& term, bool exact) {
    return reference::Occurs(term, exact ? forms.first : forms.second);
  };
  // With only the second term given, it decides alone and the operator is ignored, so even Not
  // selects the entries that contain it.
  if (q.a.empty()) return occurs(q.b, q.exactB);
  const bool a = occurs(q.a, q.exactA);
  if (q.b.empty()) return a;
  switch (q.op) {
    case TermOperator::And:
      return a && occurs(q.b, q.exactB);
    case TermOperator::Or:
      return a || occurs(q.b, q.exactB);
    case TermOperator::Not:
      return a && !occurs(q.b, q.exactB);
  }
  return false;
}

// Hit marking as the definition reads, on strings.
std::string ReferenceMarked(const Query& q, const std::string& text) {
  struct Term {
    std::string pattern;
    bool exact;
  };
  std::vector<Term> terms;
  if (q.a.empty()) {
    terms.push_back({q.b, q.exactB});
  } else {
    terms.push_back({q.a, q.exactA});
    // The second term of Not is left out, because it excludes entries and is not something to
    // mark. When it stands alone it is an ordinary term and is marked.
    if (!q.b.empty() && q.op != TermOperator::Not) terms.push_back({q.b, q.exactB});
  }
  const auto forms = reference::SearchForm(text);
  // Half-open byte ranges in the original text. They are found in the search forms, so each form
  // has to line up with the text byte for byte.
  std::vector<std::pair<std::size_t, std::size_t>> hits;
  reference::WordMatcher m;
  // Matches are tried only at offset 0 and at the start of each word, where words are split at the
  // spaces of the exact form.
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t best = 0;
    // The longest match among the terms wins at a position; a match of length zero leaves no mark.
    for (const Term& t : terms) {
      const std::string& in = t.exact ? forms.first : forms.second;
      if (m.At(t.pattern.c_str(), in.c_str() + pos) && m.r.outcome == 1 && m.r.length > best)
        best = m.r.length;
    }
    if (best > 0) {
      // Hits that touch, overlap or lie one byte apart become one. After a hit ending at 2, one at
      // 3 joins it and one at 4 starts its own. pos cannot be 0 here, since an earlier hit has
      // already moved it on.
      if (!hits.empty() && pos - 1 <= hits.back().second)
        hits.back().second = std::max(hits.back().second, pos + best);
      else
        hits.push_back({pos, pos + best});
    }
    while (pos < text.size() && forms.first[pos] != ' ') ++pos;
    while (pos < text.size() && forms.first[pos] == ' ') ++pos;
  }
  std::string marked = text;
  // Insertion runs from the last hit to the first, and end before start, so the offsets still to
  // be used do not shift.
  for (auto h = hits.rbegin(); h != hits.rend(); ++h) {
    marked.insert(h->second, ">");
    marked.insert(h->first, "<");
  }
  return marked;
}

// Checks the dictionary's current match set in each way it can be read: count, member list, rank
// and rows. It must follow the search directly. A failed ASSERT leaves only this helper, not the
// calling test.
void ExpectSet(const DictionaryFile& dict, const std::set<int32_t>& expected, int32_t count,
               const std::string& what) {
  EXPECT_EQ(count, int32_t(expected.size())) << what;
  const std::vector<int32_t> members(expected.begin(), expected.end());
  EXPECT_EQ(Members(dict), members) << what;
  int32_t rank = 0;
  for (int32_t member : members) {
    int32_t entry = -1;
    ASSERT_EQ(dict.GetNthMatch(rank++, &entry), DictStatus::Ok) << what;
    ASSERT_EQ(entry, member) << what;
  }
  int32_t entry = -7;
  // After the loop rank equals the number of members, one past the last valid rank.
  EXPECT_EQ(dict.GetNthMatch(rank, &entry), DictStatus::NotFound) << what;
  int32_t rows[6];
  // The window starts at most three before the end, so its tail runs past the set and must read
  // -1. With 10 members it starts at 7: three rows hold members, three hold -1.
  const int32_t from = std::max<int32_t>(0, int32_t(members.size()) - 3);
  dict.GetMatchRows(from, 6, rows);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(rows[i], from + i < int32_t(members.size()) ? members[from + i] : -1) << what;
}

// The parameter is the random seed.
class EngineModel : public ::testing::TestWithParam<uint32_t> {};

TEST_P(EngineModel, SearchesAgreeWithLinearScans) {
  Random r(GetParam());
  Model m = MakeModel(r);
  uint32_t keyBytes = 0, recordBytes = 0;
  for (const auto& k : m.source.keys) keyBytes += uint32_t(k.size()) + 1;
  for (const auto& k : m.source.records) recordBytes += uint32_t(k.size()) + 1;
  // The key and record targets grow with the data but never drop below 8: 1200 key bytes give 21,
  // while 900 record bytes give 4, raised to 8.
  const BlockTargets targets{uint32_t(30 + r.Below(200)), std::max(keyBytes / 60 + 1, 8u),
                             std::max(recordBytes / 300 + 1, 8u)};
  std::vector<uint8_t> image = BuildImage(m.source, targets);
  ASSERT_FALSE(image.empty());

  DictionaryFile cached, uncached, blocksOnly;
  uncached.TEST_SetCaching(false);
  blocksOnly.SetScanCaching(DictionaryFile::ScanCaching::DecodedIndexBlocks);
  ASSERT_EQ(OpenImage(cached, image), DictStatus::Ok);
  ASSERT_EQ(OpenImage(uncached, image), DictStatus::Ok);
  ASSERT_EQ(OpenImage(blocksOnly, image), DictStatus::Ok);

  // Texts and headwords are checked before any search, so a plain reading error shows up here and
  // not as a wrong match set.
  for (int32_t i = 0; i < m.entries(); ++i) {
    ASSERT_EQ(FullText(cached, i), m.source.entries[i]) << i;
    ASSERT_EQ(Headword(cached, i), ReferenceHeadword(m.source.entries[i])) << i;
  }

  int indexHits = 0, textHits = 0, marked = 0;
  for (int round = 0; round < 60; ++round) {
    const FoldOptions o{r.Chance(50), r.Chance(50), r.Chance(50)};
    const IndexKind index = r.Chance(60) ? IndexKind::Headwords : IndexKind::Words;
    std::string pattern = r.Units(kPatternUnits, 0, 5);
    const std::vector<std::string>& items =
        index == IndexKind::Headwords ? m.source.keys : m.source.records;
    // The word records may be empty, and then there is nothing to pick from.
    if (!items.empty() && r.Chance(60)) {
      // Built from a real key, so that most searches find something.
      pattern = reference::SearchKey(items[r.Below(int(items.size()))], o.foldCase, o.foldAccents,
                                     o.dropPunct, index == IndexKind::Headwords ? '\0' : ':');
      // The cut may fall anywhere from 0 to the full length, so "abc" can become "*", "a*", "ab*"
      // or "abc*".
      if (r.Chance(50)) pattern = pattern.substr(0, r.Below(int(pattern.size()) + 1)) + "*";
      // The '?' may also land on the star just added.
      if (!pattern.empty() && r.Chance(40)) pattern[r.Below(int(pattern.size()))] = '?';
    }
    const std::set<int32_t> expected = ReferenceIndex(m, pattern, o, index);
    indexHits += !expected.empty();
    const std::string what = "pattern '" + pattern + "' options " + std::to_string(o.foldCase) +
                             std::to_string(o.foldAccents) + std::to_string(o.dropPunct) +
                             (index == IndexKind::Words ? " words" : " headwords");
    // Repeating a dictionary runs the same search again after it has already answered it once, so
    // results that come from a cache are compared too.
    for (DictionaryFile* dict : {&cached, &uncached, &cached, &blocksOnly, &blocksOnly}) {
      int32_t count = -1;
      ASSERT_EQ(dict->SearchIndex(pattern.c_str(), o, index, &count), DictStatus::Ok);
      ExpectSet(*dict, expected, count, what);
    }
    if (index == IndexKind::Headwords) {
      // The set is ordered, so its first element is the lowest matching entry. No match is
      // expected as -1 with status Ok.
      const int32_t first = expected.empty() ? -1 : *expected.begin();
      for (DictionaryFile* dict : {&cached, &uncached, &blocksOnly}) {
        int32_t entry = -2;
        ASSERT_EQ(dict->FindFirstHeadword(pattern.c_str(), o, &entry), DictStatus::Ok);
        EXPECT_EQ(entry, first) << what;
      }
    }
  }

  for (int round = 0; round < 30; ++round) {
    Query q;
    q.a = r.Chance(15) ? "" : r.Units(kTermUnits, 1, 4);
    q.b = r.Chance(40) ? "" : r.Units(kTermUnits, 1, 4);
    q.exactA = r.Chance(30);
    q.exactB = r.Chance(30);
    // The cast relies on the three operators having the values 0 to 2.
    q.op = TermOperator(r.Below(3));
    const std::string what = "terms '" + q.a + "' " + std::to_string(int(q.op)) + " '" + q.b +
                             "' exact " + std::to_string(q.exactA) + std::to_string(q.exactB);
    std::set<int32_t> expected;
    for (int32_t i = 0; i < m.entries(); ++i)
      if (Selected(q, m.source.entries[i])) expected.insert(i);
    textHits += !expected.empty();
    // Only a query with both terms empty is refused; one that finds nothing still returns Ok with
    // a count of 0.
    const DictStatus status = q.a.empty() && q.b.empty() ? DictStatus::NotFound : DictStatus::Ok;
    for (DictionaryFile* dict : {&cached, &uncached, &cached}) {
      int32_t count = -1;
      ASSERT_EQ(
          dict->FullTextSearch(q.a.c_str(), q.b.c_str(), q.exactA, q.exactB, q.op, {}, &count),
          status)
          << what;
      if (status == DictStatus::Ok) ExpectSet(*dict, expected, count, what);
    }
    if (status != DictStatus::Ok) continue;
    // Entries are drawn from the whole dictionary, not just the matches, because the reference
    // marks terms whether or not the entry was selected. Marking follows the search that cached
    // ran last in the loop above.
    for (int k = 0; k < 4; ++k) {
      const int32_t entry = r.Below(m.entries());
      char* buffer = cached.EntryTextBuffer();
      uint16_t length = 0;
      ASSERT_EQ(cached.GetEntryText(buffer, entry, EntryForm::Full, &length), DictStatus::Ok);
      // The marks are added in place and the length is updated, so the comparison below uses the
      // new length.
      ASSERT_EQ(cached.MarkHits(buffer, &length, entry), DictStatus::Ok);
      const std::string expectedText = ReferenceMarked(q, m.source.entries[entry]);
      EXPECT_EQ(std::string(buffer, length), expectedText) << what << " entry " << entry;
      marked += expectedText != m.source.entries[entry];
    }
  }
  // The alphabet is small enough that the searches find things.
  EXPECT_GT(indexHits, 15);
  // These minimums hold for each seed by itself; without them a run in which nothing matched would
  // pass unnoticed.
  EXPECT_GT(textHits, 3);
  EXPECT_GT(marked, 0);
}

// The upper bound is excluded, so the seeds are 1 to 40.
INSTANTIATE_TEST_SUITE_P(Seeds, EngineModel, ::testing::Range(1u, 41u));

}  // namespace
}  // namespace lexvra

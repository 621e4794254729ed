#include "tools/data/StartEntries.h"

#include <gtest/gtest.h>

namespace lexvra::data {
namespace {

std::string Senses(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "{ci#" + std::to_string(i) + "#sense}";
  return s;
}

TEST(StartEntriesTest, MarksWellKnownRecordedWordsWithSeveralSenses) {
  DictSource source;
  WordFacts facts;
  const struct {
    const char* key;
    std::string text;
    int level;  // 0: not in the word lists
    bool marked;
  } entries[] = {
      {"run", "{eb#1#run}" + Senses(5), 10, true},
      {"set", "{eb#2#set}" + Senses(3), 20, true},
      {"cat", "{bfcat}" + Senses(4), 10, false},         // no recording
      {"odd", "{eb#3#odd}" + Senses(2), 10, false},      // two senses only
      {"abc", "{eb#4#abc}" + Senses(6), 0, false},       // not a known word
      {"rare", "{eb#5#rare}" + Senses(6), 70, false},    // not well known
      {"go", "{eb#6#go}" + Senses(9), 10, false},        // too short
      {"China", "{eb#7#China}" + Senses(4), 10, false},  // a name
      // Senses of phrases do not count.
      {"put", "{eb#8#put}" + Senses(2) + "{ca{cn{bcput up}}" + Senses(5) + "}", 10, false},
  };
  for (const auto& e : entries) {
    source.keys.push_back(e.key);
    source.entries.push_back(e.text);
    if (e.level) facts.scowlLevel[e.key] = e.level;
  }
  source.entries.push_back("{bfLexivara}");  // an entry past the keys' end is left alone
  EXPECT_EQ(MarkStartEntries(facts, &source), 2u);
  ASSERT_EQ(source.attributes.size(), source.entries.size());
  for (std::size_t i = 0; i < std::size(entries); ++i)
    EXPECT_EQ(source.attributes[i], entries[i].marked ? 1u : 0u) << entries[i].key;
}

TEST(StartEntriesTest, TakesTheCommonestRichestFirstAndKeepsOtherBits) {
  DictSource source;
  WordFacts facts;
  const char* keys[] = {"aaa", "bbb", "ccc", "ddd"};
  const int levels[] = {20, 10, 10, 10};
  const int senses[] = {9, 3, 7, 3};
  for (int i = 0; i < 4; ++i) {
    source.keys.push_back(keys[i]);
    source.entries.push_back(std::string("{eb#0#") + keys[i] + "}" + Senses(senses[i]));
    facts.scowlLevel[keys[i]] = levels[i];
  }
  source.attributes = {0x10, 0x10};
  StartEntryOptions options;
  options.count = 2;
  EXPECT_EQ(MarkStartEntries(facts, &source, options), 2u);
  // ccc (level 10, 7 senses), then bbb (level 10, 3 senses, before ddd).
  EXPECT_EQ(source.attributes, (std::vector<uint32_t>{0x10, 0x11, 1, 0}));
  EXPECT_EQ(MainSenseCount("{ci#1#x}{cd{ci#1#y}}{ci#2#z}"), 1);
}

}  // namespace
}  // namespace lexvra::data

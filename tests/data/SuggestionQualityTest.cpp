// The spelling suggestions on the default data, measured on the common
// misspellings of tests/data/misspellings.txt: the word meant must be among
// the first three suggestions for at least 90% of them and first for at
// least 70%. A suggestion counts as the word meant when it shows the entry
// that a lookup of the word shows (occured: occurred, which shows occur).
// Misspellings that a lookup finds an entry for are not counted: the program
// shows that entry and suggests nothing.
//
// Runs on the data the default-data test builds (build/data/lexvra.dic), or
// on the dictionary named by LEXVRA_SUGGEST_DICT; skipped when neither is
// there. LEXVRA_SUGGEST_REPORT=1 lists every misspelling with its
// suggestions.
#include "engine/DictionaryFile.h"
#include "engine/Lookup.h"
#include "engine/Suggestions.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace lexvra {
namespace {

struct Pair {
  std::string typed;
  std::string meant;
};

std::vector<Pair> ReadPairs(const std::string& path) {
  std::vector<Pair> pairs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    pairs.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return pairs;
}

struct Score {
  int counted = 0;
  int first = 0;
  int firstThree = 0;
  double Percent(int n) const { return counted ? 100.0 * n / counted : 0; }
};

TEST(SuggestionQuality, TheWordMeantComesFirstOrAmongTheFirstThree) {
  const char* named = std::getenv("LEXVRA_SUGGEST_DICT");
  const std::string path =
      named && *named ? named : std::string(LEXVRA_BINARY_DIR) + "/data/lexvra.dic";
  if (::access(path.c_str(), R_OK) != 0) GTEST_SKIP() << "no default data at " << path;
  const std::vector<Pair> pairs =
      ReadPairs(std::string(LEXVRA_SOURCE_DIR) + "/tests/data/misspellings.txt");
  ASSERT_GE(pairs.size(), 200u);

  DictionaryFile dict;
  ASSERT_EQ(dict.Open(path.c_str()), DictStatus::Ok);
  SpellingSuggester suggester;
  ASSERT_EQ(suggester.Build(dict), DictStatus::Ok);
  const bool report = std::getenv("LEXVRA_SUGGEST_REPORT") != nullptr;

  // All pairs, and the two halves of the list (odd and even lines) apart.
  Score all, halves[2];
  int withEntry = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    int32_t typedEntry = -1, meant = -1;
    ASSERT_EQ(LookupWordAnyCase(dict, p.typed.c_str(), LookupLadder::QuickLookup, &typedEntry),
              DictStatus::Ok);
    ASSERT_EQ(LookupWordAnyCase(dict, p.meant.c_str(), LookupLadder::QuickLookup, &meant),
              DictStatus::Ok);
    ASSERT_GE(meant, 0) << "the dictionary lacks " << p.meant;
    if (typedEntry >= 0) {
      ++withEntry;
      continue;
    }
    Suggestion out[kMaxSuggestions];
    const int n = suggester.Suggest(p.typed.c_str(), out, kMaxSuggestions);
    int rank = -1;
    for (int k = 0; k < n && rank < 0; ++k)
      if (out[k].entry == meant) rank = k;
    for (Score* s : {&all, &halves[i % 2]}) {
      ++s->counted;
      s->first += rank == 0;
      s->firstThree += rank >= 0 && rank < 3;
    }
    if (report || rank != 0) {
      std::string line = p.typed + " (" + p.meant + ", rank " + std::to_string(rank + 1) + "):";
      for (int k = 0; k < n; ++k) line += std::string(" ") + out[k].text;
      std::printf("%s%s\n", rank < 0 ? "MISSED " : rank > 0 ? "LATER  " : "       ", line.c_str());
    }
  }
  std::printf(
      "%d misspellings (%d more have an entry of their own): first %d (%.1f%%), among the "
      "first three %d (%.1f%%)\n",
      all.counted, withEntry, all.first, all.Percent(all.first), all.firstThree,
      all.Percent(all.firstThree));
  for (int h = 0; h < 2; ++h)
    std::printf("  %s lines: %d, first %.1f%%, first three %.1f%%\n", h ? "even" : "odd",
                halves[h].counted, halves[h].Percent(halves[h].first),
                halves[h].Percent(halves[h].firstThree));
  EXPECT_GE(all.Percent(all.firstThree), 90.0);
  EXPECT_GE(all.Percent(all.first), 70.0);
}

}  // namespace
}  // namespace lexvra

// What the desktop-search helper does for one query on the default data
// (build/data/lexvra.dic, or the file named by LEXVRA_BENCH_DIC): the
// entries found and the description of each offered one, as the shell asks
// for them (GetInitialResultSet, then GetResultMetas).
// With the helper's caching (kDesktopSearchCaching).
//  - Cold: the dictionary opened afresh, as the helper is when the bus has
//    just started it, then one query (the first search decodes the headword
//    keys and the word index).
//  - Warm: the next queries of a session, one per keystroke.
//
//   build/bench/bench_desktop_search
#include "app/core/DesktopSearch.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace lexvra;

namespace {

std::string DictionaryPath() {
  if (const char* path = std::getenv("LEXVRA_BENCH_DIC")) return path;
  return LEXVRA_BINARY_DIR "/data/lexvra.dic";
}

// One answer: the entries, then the headword and first sense of each.
std::size_t Answer(DictionaryFile& dict, const std::string& query) {
  std::vector<int32_t> entries;
  if (FindDesktopMatches(dict, query, kDesktopSearchLimit, &entries) != DictStatus::Ok) return 0;
  std::size_t bytes = 0;
  for (const int32_t entry : entries) {
    DesktopAnswer answer;
    if (DescribeEntry(dict, entry, &answer) == DictStatus::Ok)
      bytes += answer.headword.size() + answer.firstSense.size();
  }
  return bytes;
}

void BM_ColdQuery(benchmark::State& state) {
  for (auto _ : state) {
    DictionaryFile dict;
    if (dict.Open(DictionaryPath().c_str()) != DictStatus::Ok) {
      state.SkipWithError("no default data: build it with lexvra-build default");
      return;
    }
    dict.SetScanCaching(kDesktopSearchCaching);
    benchmark::DoNotOptimize(Answer(dict, "serendip"));
    (void)dict.Close();
  }
}
BENCHMARK(BM_ColdQuery)->Unit(benchmark::kMillisecond)->Iterations(10);

// The keystrokes of "serendipity" from its second letter, and words that
// reach the word index and phrases.
const char* const kQueries[] = {"se",       "ser",       "sere", "seren",  "serend",
                                "serendi",  "serendip",  "mice", "colour", "ice cream",
                                "New York", "quokkaish", "a",    "run"};

void BM_WarmQuery(benchmark::State& state) {
  DictionaryFile dict;
  if (dict.Open(DictionaryPath().c_str()) != DictStatus::Ok) {
    state.SkipWithError("no default data: build it with lexvra-build default");
    return;
  }
  dict.SetScanCaching(kDesktopSearchCaching);
  const std::string query = kQueries[state.range(0)];
  Answer(dict, query);  // the caches of the first search
  for (auto _ : state) benchmark::DoNotOptimize(Answer(dict, query));
  state.SetLabel(query);
}
BENCHMARK(BM_WarmQuery)
    ->DenseRange(0, int(sizeof kQueries / sizeof kQueries[0]) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

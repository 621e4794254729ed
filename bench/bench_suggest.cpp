// Spelling suggestions over the default data: what a word that finds no
// entry costs, so that the suggestion line can follow every keystroke.
//
//   build/bench/bench_suggest --benchmark_min_time=1
//
// Reads build/data/lexvra.dic (LEXVRA_BENCH_DIC names another dictionary).
// Target: one Suggest call under 5 ms for any word, the longest misspellings
// of tests/data/misspellings.txt and a long word that matches nothing
// included. Build, which the window runs once before the first suggestion,
// is measured apart, by the road it takes: the file's suggestion section
// read (the window) or mapped (lexvra-cli, which then asks one word: the
// pair is measured as the command line makes it), or the index built from
// the file's indexes (a file without the section).
#include "engine/DictionaryFile.h"
#include "engine/Suggestions.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace lexvra;

std::string DictionaryPath() {
  const char* named = std::getenv("LEXVRA_BENCH_DIC");
  return named && *named ? named : std::string(LEXVRA_BINARY_DIR) + "/data/lexvra.dic";
}

// The suggester over the default data, built once for all benchmarks.
const SpellingSuggester* Suggester() {
  static DictionaryFile dict;
  static SpellingSuggester suggester;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (dict.Open(DictionaryPath().c_str()) == DictStatus::Ok) (void)suggester.Build(dict);
  }
  return suggester.Ready() ? &suggester : nullptr;
}

const char* const kWords[] = {
    "teh",               // short: one edit allowed
    "recieve",           //
    "accomodate",        //
    "pronounciation",    // long
    "zqxjvbnmwplkrtyh",  // long, near nothing
    "entrepeneurship",   //
};

void BM_Suggest(benchmark::State& state) {
  const SpellingSuggester* suggester = Suggester();
  if (!suggester) {
    state.SkipWithError(("no dictionary at " + DictionaryPath()).c_str());
    return;
  }
  const char* word = kWords[state.range(0)];
  state.SetLabel(word);
  Suggestion out[kMaxSuggestions];
  for (auto _ : state) benchmark::DoNotOptimize(suggester->Suggest(word, out, kMaxSuggestions));
}
BENCHMARK(BM_Suggest)
    ->DenseRange(0, int(sizeof kWords / sizeof kWords[0]) - 1)
    ->Unit(benchmark::kMillisecond);

// Every misspelling of the test list in turn: the mean per word, and the
// slowest of them.
void BM_SuggestMisspellingsList(benchmark::State& state) {
  const SpellingSuggester* suggester = Suggester();
  if (!suggester) {
    state.SkipWithError(("no dictionary at " + DictionaryPath()).c_str());
    return;
  }
  std::vector<std::string> words;
  std::ifstream in(std::string(LEXVRA_SOURCE_DIR) + "/tests/data/misspellings.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') words.push_back(line.substr(0, line.find('\t')));
  Suggestion out[kMaxSuggestions];
  for (auto _ : state)
    for (const std::string& w : words)
      benchmark::DoNotOptimize(suggester->Suggest(w.c_str(), out, kMaxSuggestions));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(words.size()));
}
BENCHMARK(BM_SuggestMisspellingsList)->Unit(benchmark::kMillisecond);

// Opening the dictionary and building the suggester, and the memory the
// suggester then holds. Argument: 0 the section read, 1 mapped, 2 built
// from the indexes.
void BM_Build(benchmark::State& state) {
  const auto road = state.range(0);
  state.SetLabel(road == 0 ? "section read" : road == 1 ? "section mapped" : "from the indexes");
  for (auto _ : state) {
    DictionaryFile dict;
    if (dict.Open(DictionaryPath().c_str()) != DictStatus::Ok) {
      state.SkipWithError(("no dictionary at " + DictionaryPath()).c_str());
      return;
    }
    // As the command line reads it: no scan caches, so that the heap held
    // afterwards is the suggester's alone.
    dict.SetScanCaching(false);
    const std::size_t before = mallinfo2().uordblks;
    SpellingSuggester suggester;
    if (road == 2) {
      std::vector<uint8_t> index;
      benchmark::DoNotOptimize(BuildSuggestionSection(dict, &index));
      state.counters["held_MB"] = double(index.size()) / (1 << 20);
      continue;
    }
    benchmark::DoNotOptimize(suggester.Build(
        dict, road == 1 ? SpellingSuggester::Section::Map : SpellingSuggester::Section::Read));
    if (!suggester.FromSection()) {
      state.SkipWithError("the dictionary has no suggestion section");
      return;
    }
    // What the suggester keeps (the heap it holds once built).
    state.counters["held_MB"] = double(mallinfo2().uordblks - before) / (1 << 20);
    state.counters["candidates"] = double(suggester.CandidateCount());
  }
}
BENCHMARK(BM_Build)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A miss in lexvra-cli: open, map the section, suggest for one word, close,
// with the page cache warm (each round maps the section again, so the
// pages a word needs are faulted in again).
void BM_OpenMapSuggest(benchmark::State& state) {
  const char* word = kWords[state.range(0)];
  state.SetLabel(word);
  for (auto _ : state) {
    DictionaryFile dict;
    if (dict.Open(DictionaryPath().c_str()) != DictStatus::Ok) {
      state.SkipWithError(("no dictionary at " + DictionaryPath()).c_str());
      return;
    }
    SpellingSuggester suggester;
    benchmark::DoNotOptimize(suggester.Build(dict, SpellingSuggester::Section::Map));
    Suggestion out[kMaxSuggestions];
    benchmark::DoNotOptimize(suggester.Suggest(word, out, kMaxSuggestions));
  }
}
BENCHMARK(BM_OpenMapSuggest)
    ->DenseRange(0, int(sizeof kWords / sizeof kWords[0]) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

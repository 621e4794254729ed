// Dictionary engine speed over a generated dictionary of 65,000 entries and
// about 50 MB of entry text (tens of thousands of made-up words with a
// skewed frequency, in the entry markup, with special-character codes), a
// headword key per entry and a word index of inflected forms.
//
//   build/bench/bench_engine --benchmark_min_time=1
//
// The dictionary is compiled once with the project's writer and kept as
// engine-bench-<version>.dic in the build folder (LEXVRA_BENCH_DIC names
// another path). Targets: one keystroke's prefix ladder for a 12-letter word
// that matches no key (12 FindFirstHeadword calls) under 5 ms; a one-term
// full-text search of the whole text under 150 ms. "Cold" benchmarks open
// the dictionary afresh (or run without the scan caches) each time, so they
// show the first search after start-up.
#include "engine/DictionaryFile.h"
#include "engine/Lookup.h"
#include "tools/compiler/DictWriter.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace lexvra;

constexpr int kEntries = 65000;
constexpr std::size_t kMinText = 30u << 20;
constexpr const char* kVersion = "1";

// Pronounceable made-up words, unique, in alphabetical order.
std::vector<std::string> MakeHeadwords(std::mt19937& rng) {
  static const char* const kOnsets[] = {"b",  "c",  "d",  "f",  "g",  "h",  "l",  "m",  "n",
                                        "p",  "r",  "s",  "t",  "v",  "w",  "st", "tr", "pl",
                                        "gr", "ch", "sh", "br", "cl", "sp", ""};
  static const char* const kVowels[] = {"a", "e", "i", "o", "u", "ea", "ou", "io", "ai", "y"};
  static const char* const kCodas[] = {"", "n", "r", "l", "s", "t", "m", "nd", "st", "ck", "ng"};
  std::set<std::string> unique;
  while (unique.size() < std::size_t(kEntries)) {
    std::string w;
    for (int s = 0, n = 1 + int(rng() % 4); s < n; ++s) {
      w += kOnsets[rng() % 25];
      w += kVowels[rng() % 10];
      w += kCodas[rng() % 11];
    }
    unique.insert(w);
  }
  return std::vector<std::string>(unique.begin(), unique.end());
}

DictSource MakeSource() {
  std::mt19937 rng(20240601);
  DictSource source;
  const std::vector<std::string> headwords = MakeHeadwords(rng);
  // Common words of the definitions: the headwords themselves, Zipf-like.
  std::vector<std::string> vocabulary(headwords.begin(), headwords.begin() + 20000);
  std::shuffle(vocabulary.begin(), vocabulary.end(), rng);
  const char* const kCommon[] = {"the", "of",   "a",    "to",  "in",  "or",   "and",
                                 "is",  "that", "as",   "by",  "for", "with", "which",
                                 "an",  "be",   "from", "any", "one"};
  std::geometric_distribution<int> rare(0.002);
  auto word = [&]() -> std::string {
    if (rng() % 3 == 0) return kCommon[rng() % 19];
    return vocabulary[std::size_t(rare(rng)) % vocabulary.size()];
  };
  std::size_t text = 0;
  std::vector<std::vector<int>> forms(20000);
  for (int i = 0; i < kEntries; ++i) {
    const std::string& hw = headwords[i];
    std::string e = "{hw" + hw + "}{pr \\" + hw + "\\}{ps n.}";
    // Entries average about 500 bytes so that the text passes 30 MB.
    for (int sense = 1, senses = 1 + int(rng() % 6); sense <= senses; ++sense) {
      e += "{sn " + std::to_string(sense) + "}{df ";
      for (int w = 0, n = 8 + int(rng() % 24); w < n; ++w) {
        if (w) e += rng() % 12 == 0 ? ", " : " ";
        e += word();
        if (rng() % 150 == 0) e += "&ag" + word();
      }
      e += ".}";
      if (rng() % 3 == 0) e += "{ex the " + hw + " " + word() + " " + word() + "}";
    }
    if (rng() % 4 == 0) e += " See {xr " + headwords[rng() % headwords.size()] + "}.";
    text += e.size() + 1;
    source.entries.push_back(e);
    std::string key = hw;
    if (rng() % 50 == 0) key = "&aa" + key;
    source.keys.push_back(key);
    if (rng() % 2 == 0) forms[rng() % forms.size()].push_back(i);
  }
  if (text < kMinText) std::fprintf(stderr, "generated only %zu bytes of text\n", text);
  for (std::size_t f = 0; f < forms.size(); ++f) {
    for (const char* ending : {"s", "ed", "ing"}) {
      std::string record = headwords[f] + ending + ":";
      for (std::size_t k = 0; k < forms[f].size() && k < 20; ++k)
        record += (k ? "," : "") + std::to_string(forms[f][k]);
      record += (forms[f].empty() ? "" : ",") + std::to_string(f);
      source.records.push_back(record);
    }
  }
  return source;
}

std::string DictionaryPath() {
  if (const char* path = std::getenv("LEXVRA_BENCH_DIC")) return path;
  return std::string(LEXVRA_BINARY_DIR) + "/bench/engine-bench-" + kVersion + ".dic";
}

const std::string& Dictionary() {
  static const std::string path = [] {
    const std::string p = DictionaryPath();
    struct stat st;
    if (stat(p.c_str(), &st) != 0) {
      std::fprintf(stderr, "compiling %s (once)...\n", p.c_str());
      if (const Status written = WriteDictionaryFile(MakeSource(), {}, p); !written.ok()) {
        std::fprintf(stderr, "cannot build the dictionary: %s\n", written.message().c_str());
        std::exit(1);
      }
    }
    return p;
  }();
  return path;
}

DictionaryFile& Opened() {
  static DictionaryFile* dict = [] {
    auto* d = new DictionaryFile;
    if (d->Open(Dictionary().c_str()) != DictStatus::Ok) {
      std::fprintf(stderr, "cannot open %s\n", Dictionary().c_str());
      std::exit(1);
    }
    return d;
  }();
  return *dict;
}

// A 12-letter word whose first letter starts many keys but whose first two
// letters start none: the ladder makes all 12 calls and the last finds an
// entry.
std::string NoMatchWord() {
  DictionaryFile& dict = Opened();
  for (const char* word : {"sqzxjvkwpyfh", "bqzxjvkwpyfh", "tqzxjvkwpyfh"}) {
    int32_t entry = -1;
    const std::string two = std::string(word, 2) + "*";
    if (dict.FindFirstHeadword(two.c_str(), {true, true, true}, &entry) == DictStatus::Ok &&
        entry < 0)
      return word;
  }
  return "sqzxjvkwpyfh";
}

void BM_PrefixLadderTwelveLetters(benchmark::State& state) {
  DictionaryFile& dict = Opened();
  const std::string typed = NoMatchWord();
  TypedLookup warm;
  (void)SearchBarLookup(dict, typed.c_str(), &warm);
  for (auto _ : state) {
    TypedLookup result;
    if (SearchBarLookup(dict, typed.c_str(), &result) != DictStatus::Ok)
      state.SkipWithError("status");
    benchmark::DoNotOptimize(result);
  }
  state.counters["entry"] = warm.entry;
  state.SetLabel(typed);
}
BENCHMARK(BM_PrefixLadderTwelveLetters)->Unit(benchmark::kMillisecond);

// The same ladder written out as its 12 calls.
void BM_TwelveFindFirstHeadwordCalls(benchmark::State& state) {
  DictionaryFile& dict = Opened();
  const std::string typed = NoMatchWord();
  for (auto _ : state) {
    int32_t entry = -1;
    for (std::size_t l = typed.size(); l >= 1 && entry < 0; --l) {
      const std::string pattern = typed.substr(0, l) + "*";
      (void)dict.FindFirstHeadword(pattern.c_str(), {true, true, true}, &entry);
    }
    benchmark::DoNotOptimize(entry);
  }
}
BENCHMARK(BM_TwelveFindFirstHeadwordCalls)->Unit(benchmark::kMillisecond);

// First keystroke after Open: the headword index is read, decoded and folded.
void BM_PrefixLadderCold(benchmark::State& state) {
  const std::string typed = NoMatchWord();
  for (auto _ : state) {
    DictionaryFile dict;
    if (dict.Open(Dictionary().c_str()) != DictStatus::Ok) state.SkipWithError("open");
    TypedLookup result;
    (void)SearchBarLookup(dict, typed.c_str(), &result);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_PrefixLadderCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WildcardHeadwords(benchmark::State& state) {
  DictionaryFile& dict = Opened();
  int32_t count = 0;
  for (auto _ : state) {
    (void)dict.SearchIndex("st*ng", {true, true, false}, IndexKind::Headwords, &count);
    benchmark::DoNotOptimize(count);
  }
  state.counters["hits"] = count;
}
BENCHMARK(BM_WildcardHeadwords)->Unit(benchmark::kMillisecond);

void BM_QuickLookupWordIndex(benchmark::State& state) {
  DictionaryFile& dict = Opened();
  int32_t entry = -1;
  for (auto _ : state) {
    (void)LookupWord(dict, "sqzxj", LookupLadder::QuickLookup, &entry);  // all four rungs
    benchmark::DoNotOptimize(entry);
  }
}
BENCHMARK(BM_QuickLookupWordIndex)->Unit(benchmark::kMillisecond);

// Full text. The text size goes into bytes_per_second.
int64_t TextBytes() {
  static const int64_t bytes = [] {
    DictionaryFile& dict = Opened();
    int32_t count = 0;
    (void)dict.GetEntryCount(&count);
    int64_t total = 0;
    uint16_t length = 0;
    for (int32_t i = 0; i < count; ++i)
      if (dict.GetEntryText(dict.EntryTextBuffer(), i, EntryForm::Full, &length) == DictStatus::Ok)
        total += length + 1;
    return total;
  }();
  return bytes;
}

void FullText(benchmark::State& state, const char* a, const char* b, TermOperator op, bool exact) {
  DictionaryFile& dict = Opened();
  const int64_t bytes = TextBytes();
  int32_t count = 0;
  (void)dict.FullTextSearch(a, b, exact, exact, op, {}, &count);  // fills the caches
  for (auto _ : state) {
    if (dict.FullTextSearch(a, b, exact, exact, op, {}, &count) != DictStatus::Ok)
      state.SkipWithError("status");
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["hits"] = count;
  state.counters["text_MB"] = double(bytes) / (1 << 20);
}

void BM_FullTextOneTerm(benchmark::State& state) {
  // A word of middling frequency.
  DictionaryFile& dict = Opened();
  static std::string term;
  if (term.empty()) {
    char* buffer = dict.EntryTextBuffer();
    uint16_t length = 0;
    (void)dict.GetEntryText(buffer, 1000, EntryForm::Headword, &length);
    term = buffer;
  }
  FullText(state, term.c_str(), "", TermOperator::And, false);
  state.SetLabel(term);
}
BENCHMARK(BM_FullTextOneTerm)->Unit(benchmark::kMillisecond);

void BM_FullTextCommonWord(benchmark::State& state) {
  FullText(state, "the", "", TermOperator::And, false);
}
BENCHMARK(BM_FullTextCommonWord)->Unit(benchmark::kMillisecond);

void BM_FullTextLeadingWildcard(benchmark::State& state) {
  FullText(state, "*ing", "", TermOperator::And, false);
}
BENCHMARK(BM_FullTextLeadingWildcard)->Unit(benchmark::kMillisecond);

void BM_FullTextTwoTermsAnd(benchmark::State& state) {
  FullText(state, "stone", "water", TermOperator::And, false);
}
BENCHMARK(BM_FullTextTwoTermsAnd)->Unit(benchmark::kMillisecond);

void BM_FullTextExact(benchmark::State& state) {
  FullText(state, "the", "", TermOperator::And, true);
}
BENCHMARK(BM_FullTextExact)->Unit(benchmark::kMillisecond);

// Without the caches: every block is read, decoded and folded, as on the
// first search after Open.
void BM_FullTextUncached(benchmark::State& state) {
  DictionaryFile dict;
  dict.TEST_SetCaching(false);
  if (dict.Open(Dictionary().c_str()) != DictStatus::Ok) state.SkipWithError("open");
  const int64_t bytes = TextBytes();
  int32_t count = 0;
  for (auto _ : state) {
    (void)dict.FullTextSearch("the", "", false, false, TermOperator::And, {}, &count);
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_FullTextUncached)->Unit(benchmark::kMillisecond);

// Entry fetches: neighbours (a screenful of the headword list, one decode
// for many fetches) and entries far apart (one block decode each).
void BM_GetEntryTextSequential(benchmark::State& state) {
  DictionaryFile& dict = Opened();
  char* buffer = dict.EntryTextBuffer();
  int64_t bytes = 0;
  int32_t entry = 0;
  for (auto _ : state) {
    uint16_t length = 0;
    (void)dict.GetEntryText(buffer, entry, EntryForm::Full, &length);
    bytes += length;
    entry = (entry + 1) % kEntries;
  }
  state.SetBytesProcessed(bytes);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetEntryTextSequential);

void BM_GetEntryTextRandom(benchmark::State& state) {
  DictionaryFile& dict = Opened();
  char* buffer = dict.EntryTextBuffer();
  std::mt19937 rng(7);
  int64_t bytes = 0;
  for (auto _ : state) {
    uint16_t length = 0;
    (void)dict.GetEntryText(buffer, int32_t(rng() % kEntries), EntryForm::Full, &length);
    bytes += length;
  }
  state.SetBytesProcessed(bytes);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetEntryTextRandom)->Unit(benchmark::kMicrosecond);

void BM_HeadwordRows(benchmark::State& state) {
  // What the list pane does per repaint: 40 headwords of neighbouring rows.
  DictionaryFile& dict = Opened();
  char buffer[kEntryTextSize];
  std::mt19937 rng(9);
  for (auto _ : state) {
    const int32_t top = int32_t(rng() % (kEntries - 40));
    for (int32_t i = 0; i < 40; ++i) {
      uint16_t length = 0;
      (void)dict.GetEntryText(buffer, top + i, EntryForm::Headword, &length);
    }
    dict.InvalidateBlockCache();
  }
}
BENCHMARK(BM_HeadwordRows)->Unit(benchmark::kMicrosecond);

}  // namespace

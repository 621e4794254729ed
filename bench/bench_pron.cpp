// Pronunciations at dictionary scale. Target: the markup of all single-word
// WordNet lemmas (about 65,000 after lower-case folding; WordNet 3.0 has
// more) in a few seconds in one process. Counters: words per second, and
// seconds for 65,000 words (s_per_65k).
#include "tools/pron/PronAlphabet.h"
#include "tools/pron/Pronouncer.h"
#include "tools/wordlists/WordNet.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace lexvra;

// Single-word lemmas of every part of speech, sorted, without duplicates.
const std::vector<std::string>& Lemmas() {
  // The lambda runs once, on the first call. If WordNet does not load, the empty list is kept for
  // the rest of the process, and BM_MarkupAllLemmas skips on it.
  static const std::vector<std::string> words = [] {
    wordlists::WordNetDb wn;
    std::vector<std::string> out;
    if (!wn.Load(wordlists::kWordNetDir).ok()) return out;
    // The set sorts and merges: a word listed as both noun and verb is kept once.
    std::set<std::string> all;
    for (int p = 0; p < wordlists::kWnPosCount; ++p)
      for (const std::string& w : wn.Lemmas(static_cast<wordlists::WnPos>(p)))
        if (w.find(' ') == std::string::npos) all.insert(w);
    return std::vector<std::string>(all.begin(), all.end());
  }();
  return words;
}

// Opened on the first call and not tried again after a failure; callers must check for null.
pron::Pronouncer* Voice() {
  static pron::Pronouncer p;
  static bool open = p.Open().ok();
  return open ? &p : nullptr;
}

// `words` is the count per iteration. Example: one iteration over 130,000 words in 4 s gives
// 32,500 words per second; that is 2 lots in 4 s, or 0.5 lots per second, inverted to 2 s per lot.
void ReportRate(benchmark::State& state, std::size_t words) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words));
  state.counters["words_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * words), benchmark::Counter::kIsRate);
  // Rate of "65,000-word lots", inverted: seconds per 65,000 words.
  state.counters["s_per_65k"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(words) / 65000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["words"] = static_cast<double>(words);
}

void BM_MarkupAllLemmas(benchmark::State& state) {
  // These first calls open the voice and read WordNet before the timed loop, so neither cost is
  // measured.
  if (!Voice() || Lemmas().empty()) {
    state.SkipWithError("espeak-ng (en-gb) or wordnet-base is missing");
    return;
  }
  std::string markup;
  for (auto _ : state) {
    for (const std::string& w : Lemmas()) {
      (void)Voice()->Markup(w, &markup);
      // Keeps the compiler from treating the result as unused.
      benchmark::DoNotOptimize(markup.data());
    }
  }
  ReportRate(state, Lemmas().size());
}
// One iteration is already a pass over the whole list.
BENCHMARK(BM_MarkupAllLemmas)->Unit(benchmark::kSecond)->Iterations(1);

// Uses neither Voice() nor Lemmas(), so it can run where the other benchmarks are skipped.
void BM_IpaToMarkupOnly(benchmark::State& state) {
  const std::vector<std::string> ipa = {"ɐbˈa͡ʊt",    "ˌʌndəstˈand", "pˈɜːsənə͡l",
                                        "ɪkstɹˈiːm", "kwˈɑːsɑ̃",     "ˌɒnəmˌatəpˈə͡ʊi͡ə"};
  for (auto _ : state)
    for (const std::string& s : ipa) benchmark::DoNotOptimize(pron::IpaToMarkup(s));
  ReportRate(state, ipa.size());
}
BENCHMARK(BM_IpaToMarkupOnly);

void BM_SpeakOneWord(benchmark::State& state) {
  // Also opens the voice ahead of the timing.
  if (!Voice()) {
    state.SkipWithError("espeak-ng (en-gb) is missing");
    return;
  }
  pron::Speech speech;
  for (auto _ : state) {
    (void)Voice()->Speak("dictionary", &speech);
    benchmark::DoNotOptimize(speech.samples.data());
  }
}
BENCHMARK(BM_SpeakOneWord)->Unit(benchmark::kMillisecond);

}  // namespace

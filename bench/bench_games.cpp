// The games' searches on the real word list. Targets: a Baffle grid
// designed in under 50 ms (median over games), a Conundrum pick under
// 50 ms, anagrams under 2 ms, the longest words under 5 ms. Each game is
// timed on its own and the median and slowest are reported as counters
// (median_ms, max_ms); the benchmark's own time is the mean.
#include "games/Anagrams.h"
#include "games/Baffle.h"
#include "games/Conundrum.h"
#include "games/GameWordList.h"
#include "games/Scramble.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lexvra::games;

const GameWordList* Words() {
  static std::unique_ptr<GameWordList> list = [] {
    const char* env = std::getenv("LEXVRA_GDB");
    const std::string path = env ? env : std::string(LEXVRA_BINARY_DIR) + "/data/lexvra.gdb";
    auto l = std::make_unique<GameWordList>();
    if (!LoadGameWords(path, l.get())) l.reset();
    return l;
  }();
  return list.get();
}

bool Skip(benchmark::State& state) {
  if (Words()) return false;
  state.SkipWithError("no games data file: run lexvra-build gdb --out " LEXVRA_BINARY_DIR
                      "/data/lexvra.gdb (or set LEXVRA_GDB)");
  return true;
}

// Runs one timed call per iteration and reports the median and the slowest.
template <typename Fn>
void TimeEach(benchmark::State& state, Fn fn) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
  state.counters["games"] = double(ms.size());
}

void BM_BaffleDesign(benchmark::State& state) {
  if (Skip(state)) return;
  GameRandom random(1);
  int attempts = 0, designs = 0;
  TimeEach(state, [&] {
    BaffleGrid grid;
    if (!DesignBaffleGrid(*Words(), random, &grid)) state.SkipWithError("no grid");
    attempts += grid.attempts;
    ++designs;
    benchmark::DoNotOptimize(grid.words.data());
  });
  state.counters["grids_per_game"] = designs ? double(attempts) / designs : 0;
}
BENCHMARK(BM_BaffleDesign)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_BaffleSolveOneGrid(benchmark::State& state) {
  if (Skip(state)) return;
  GameRandom random(3);
  BaffleGrid grid;
  if (!DesignBaffleGrid(*Words(), random, &grid)) return;
  for (auto _ : state) benchmark::DoNotOptimize(SolveBaffleGrid(*Words(), grid.letters.c_str()));
}
BENCHMARK(BM_BaffleSolveOneGrid)->Unit(benchmark::kMicrosecond);

void BM_ConundrumPick(benchmark::State& state) {
  if (Skip(state)) return;
  GameRandom random(1);
  TimeEach(state, [&] {
    ConundrumPick pick;
    if (!PickConundrumLetters(*Words(), random, &pick)) state.SkipWithError("no pick");
    benchmark::DoNotOptimize(pick.letters.data());
  });
}
BENCHMARK(BM_ConundrumPick)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_Anagrams(benchmark::State& state, const char* letters) {
  if (Skip(state)) return;
  std::vector<std::string> results;
  for (auto _ : state)
    benchmark::DoNotOptimize(ListAnagrams(*Words(), letters, GameActivity::kAnagrams, &results));
}
BENCHMARK_CAPTURE(BM_Anagrams, listen, "listen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Anagrams, eight_letters, "trangles")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Anagrams, ten_letters, "abbreviate")->Unit(benchmark::kMicrosecond);

void BM_LongestWords(benchmark::State& state) {
  if (Skip(state)) return;
  // Scramble sets drawn as the game draws them, five vowels at most.
  GameRandom random(5);
  std::vector<std::string> sets;
  for (int s = 0; s < 64; ++s) {
    std::string letters;
    for (int i = 0; i < 4; ++i) letters += kScrambleVowels[RandomIndex(random, 73)];
    for (int i = 0; i < 5; ++i) letters += kScrambleConsonants[RandomIndex(random, 82)];
    sets.push_back(letters);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindLongestWords(*Words(), sets[i++ % sets.size()], "", false));
  }
}
BENCHMARK(BM_LongestWords)->Unit(benchmark::kMicrosecond);

void BM_LongestWordsNothingLong(benchmark::State& state) {
  if (Skip(state)) return;
  // Letters that make no long word: all seven sections are scanned.
  for (auto _ : state) benchmark::DoNotOptimize(FindLongestWords(*Words(), "qqxzjvkwb", "", false));
}
BENCHMARK(BM_LongestWordsNothingLong)->Unit(benchmark::kMicrosecond);

void BM_LoadGameWords(benchmark::State& state) {
  if (Skip(state)) return;
  const char* env = std::getenv("LEXVRA_GDB");
  const std::string path = env ? env : std::string(LEXVRA_BINARY_DIR) + "/data/lexvra.gdb";
  GameWordList list;
  for (auto _ : state) benchmark::DoNotOptimize(LoadGameWords(path, &list));
}
BENCHMARK(BM_LoadGameWords)->Unit(benchmark::kMicrosecond);

}  // namespace

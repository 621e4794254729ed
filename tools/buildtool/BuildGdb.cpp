// lexvra-build gdb --out FILE: the games data file (BuildGames.h).
#include "tools/buildtool/BuildCommands.h"
#include "tools/buildtool/BuildGames.h"

#include <chrono>
#include <cstdio>

namespace lexvra::tool {

int RunGdb(Args& args, const GlobalOptions& global) {
  GamesDataSources sources;
  std::string out, value;
  bool missing = false;
  // The second spelling is tried when the first gives no value; missing then tells an option
  // without its value from one that was not given at all.
  if (!args.TakeOption("--out", &out, &missing) && !args.TakeOption("-o", &out, &missing))
    return UsageError(global, "gdb", missing ? "--out needs a file name" : "no output file given");
  // The table points straight into sources, so a path option that is not given leaves the default
  // from GamesDataSources in place.
  struct {
    const char* name;
    std::string* target;
  } paths[] = {{"--scowl", &sources.scowlDir},
               {"--hunspell-aff", &sources.hunspellAff},
               {"--hunspell-dic", &sources.hunspellDic},
               {"--wordnet", &sources.wordnetDir}};
  for (auto& p : paths) {
    // Cleared for each option, so that a flag left by --out is not blamed on a path option.
    missing = false;
    if (!args.TakeOption(p.name, p.target, &missing) && missing)
      return UsageError(global, "gdb", std::string(p.name) + " needs a value");
  }
  if (!args.UnknownOption().empty())
    return UsageError(global, "gdb", "unknown option " + args.UnknownOption());
  if (args.Count() != 0) return UsageError(global, "gdb");

  const auto start = std::chrono::steady_clock::now();
  games::GameWordsReport report;
  if (const Status st = BuildGamesData(sources, out, games::kGameWordCounts, &report); !st.ok()) {
    std::fprintf(stderr, "%s: gdb: %s\n", global.program.c_str(), st.message().c_str());
    return kExitFailure;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("letters  words  eligible  last level\n");
  std::uint32_t total = 0;
  for (int len = 1; len <= games::kGameMaxWordLength; ++len) {
    // The arrays are indexed by word length, so slot 0 is not shown. Halving worstRank drops the
    // WordNet bit: ranks 70 and 71 both print as level 35.
    std::printf("%7d  %5u  %8u  %10u\n", len, report.chosen[len], report.eligible[len],
                report.worstRank[len] / 2);
    total += report.chosen[len];
  }
  // The size is worked out from the counts asked for, not read back from the written file.
  std::printf("%u words, %zu bytes, written to %s in %.2f s\n", total,
              games::GameWordsDataSize(games::kGameWordCounts), out.c_str(), seconds);
  return kExitOk;
}

}  // namespace lexvra::tool

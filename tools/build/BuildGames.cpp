// lexvra-build gdb --out FILE: the games data file.
#include "BuildGames.h"

#include "Command.h"

#include <chrono>
#include <cstdio>
#include <set>

namespace lexvra::tool {

bool CollectGameWordCandidates(const GamesDataSources& sources,
                               std::vector<games::GameWordCandidate>* candidates,
                               std::string* error) {
  candidates->clear();

  wordlists::ScowlOptions scowl;
  scowl.dir = sources.scowlDir;
  scowl.categories = {"english-words", "american-words"};
  scowl.maxLevel = sources.maxLevel;
  wordlists::ScowlWordMap words;
  auto failed = [error](const Status& st) {
    *error = st.message();
    return false;
  };
  if (Status st = wordlists::ReadScowlWords(scowl, &words); !st.ok()) return failed(st);

  std::set<std::string> offensive;
  if (Status st = wordlists::ReadHunspellOffensive(sources.hunspellAff, sources.hunspellDic, &offensive);
      !st.ok())
    return failed(st);

  wordlists::WordNetDb wordnet;
  if (Status st = wordnet.Load(sources.wordnetDir); !st.ok()) return failed(st);

  candidates->reserve(words.size());
  for (const auto& [word, entry] : words) {
    // Only the games' shape matters here; the rest are skipped by the
    // selection, but there is no need to ask WordNet about them.
    if (!games::IsGameWordShape(word)) continue;
    if (offensive.count(word) || wordnet.IsOffensive(word)) continue;
    const std::uint32_t rank =
        std::uint32_t(entry.level) * 2 + (wordnet.IsLemmaOrInflection(word) ? 0 : 1);
    candidates->push_back({word, rank});
  }
  return true;
}

bool BuildGamesData(const GamesDataSources& sources, const std::string& outPath,
                    const games::GameWordCounts& counts, games::GameWordsReport* report,
                    std::string* error) {
  std::vector<games::GameWordCandidate> candidates;
  if (!CollectGameWordCandidates(sources, &candidates, error)) return false;
  return games::WriteGameWordsFile(outPath, candidates, counts, report, error);
}

namespace {

int RunGdb(Args& args, const GlobalOptions& global) {
  GamesDataSources sources;
  std::string out, value;
  bool missing = false;
  if (!args.TakeOption("--out", &out, &missing) && !args.TakeOption("-o", &out, &missing))
    return UsageError(global, "gdb", missing ? "--out needs a file name" : "no output file given");
  struct {
    const char* name;
    std::string* target;
  } paths[] = {{"--scowl", &sources.scowlDir},
               {"--hunspell-aff", &sources.hunspellAff},
               {"--hunspell-dic", &sources.hunspellDic},
               {"--wordnet", &sources.wordnetDir}};
  for (auto& p : paths) {
    missing = false;
    if (!args.TakeOption(p.name, p.target, &missing) && missing)
      return UsageError(global, "gdb", std::string(p.name) + " needs a value");
  }
  if (!args.UnknownOption().empty())
    return UsageError(global, "gdb", "unknown option " + args.UnknownOption());
  if (args.Count() != 0) return UsageError(global, "gdb");

  const auto start = std::chrono::steady_clock::now();
  games::GameWordsReport report;
  std::string error;
  if (!BuildGamesData(sources, out, games::kGameWordCounts, &report, &error)) {
    std::fprintf(stderr, "%s: gdb: %s\n", global.program.c_str(), error.c_str());
    return kExitFailure;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("letters  words  eligible  last level\n");
  std::uint32_t total = 0;
  for (int len = 1; len <= games::kGameMaxWordLength; ++len) {
    std::printf("%7d  %5u  %8u  %10u\n", len, report.chosen[len], report.eligible[len],
                report.worstRank[len] / 2);
    total += report.chosen[len];
  }
  std::printf("%u words, %zu bytes, written to %s in %.2f s\n", total,
              games::GameWordsDataSize(games::kGameWordCounts), out.c_str(), seconds);
  return kExitOk;
}

LEXVRA_COMMAND("lexvra-build", "gdb",
               "--out FILE [--scowl DIR] [--hunspell-aff FILE] [--hunspell-dic FILE] "
               "[--wordnet DIR]",
               RunGdb);

}  // namespace
}  // namespace lexvra::tool

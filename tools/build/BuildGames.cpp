// The games data file from Debian's word lists (BuildGames.h).
#include "tools/build/BuildGames.h"

#include "games/GameWordList.h"
#include "tools/common/OutputFile.h"

#include <set>

namespace lexvra::tool {

// Reads all three sources before adding the first candidate, so a failure leaves candidates empty
// and the reader's message in *error.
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
  if (Status st =
          wordlists::ReadHunspellOffensive(sources.hunspellAff, sources.hunspellDic, &offensive);
      !st.ok())
    return failed(st);

  wordlists::WordNetDb wordnet;
  if (Status st = wordnet.Load(sources.wordnetDir); !st.ok()) return failed(st);

  candidates->reserve(words.size());
  for (const auto& [word, entry] : words) {
    // Only the games' shape matters here; the rest are skipped by the
    // selection, but there is no need to ask WordNet about them.
    if (!games::IsGameWordShape(word)) continue;
    // Either source is enough to drop a word: the hunspell set or WordNet.
    if (offensive.count(word) || wordnet.IsOffensive(word)) continue;
    // A lower rank is the better one. Doubling the level keeps the last bit for WordNet, which
    // therefore decides only between words of one level: at level 10 a known word gets 20 and an
    // unknown one 21, while an unknown word at level 35 (71) still beats a known one at 50 (100).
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
  std::vector<std::uint8_t> image;
  // Nothing is written until selection has succeeded, so a shortage of words leaves an existing
  // file as it was.
  if (!games::SelectGameWords(candidates, counts, &image, report, error)) return false;
  // Works in place on the finished image, so it has to come after selection and before the write.
  games::ScrambleGameWords(image.data(), image.size());
  const Status status = WriteOutputFile(outPath, image.data(), image.size());
  if (!status.ok()) *error = status.message();
  return status.ok();
}

}  // namespace lexvra::tool

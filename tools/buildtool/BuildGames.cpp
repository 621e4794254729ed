// The games data file from Debian's word lists (BuildGames.h).
#include "tools/buildtool/BuildGames.h"

#include "games/GameWordList.h"
#include "tools/common/OutputFile.h"

#include <set>

namespace lexvra::tool {

// All three sources are loaded before the first word is judged, and the list is cleared at the
// start, so a failure to load leaves candidates empty rather than half filled.
Status CollectGameWordCandidates(const GamesDataSources& sources,
                                 std::vector<games::GameWordCandidate>* candidates) {
  candidates->clear();

  wordlists::ScowlOptions scowl;
  scowl.dir = sources.scowlDir;
  scowl.categories = {"english-words", "american-words"};
  scowl.maxLevel = sources.maxLevel;
  wordlists::ScowlWordMap words;
  if (Status st = wordlists::ReadScowlWords(scowl, &words); !st.ok()) return st;

  std::set<std::string> offensive;
  if (Status st =
          wordlists::ReadHunspellOffensive(sources.hunspellAff, sources.hunspellDic, &offensive);
      !st.ok())
    return st;

  wordlists::WordNetDb wordnet;
  if (Status st = wordnet.Load(sources.wordnetDir); !st.ok()) return st;

  candidates->reserve(words.size());
  for (const auto& [word, entry] : words) {
    // Only the games' shape matters here; the rest are skipped by the
    // selection, but there is no need to ask WordNet about them.
    if (!games::IsGameWordShape(word)) continue;
    // Either source is enough to drop a word. The set lookup comes first, so WordNet is not asked
    // about a word hunspell has already ruled out.
    if (offensive.count(word) || wordnet.IsOffensive(word)) continue;
    // Doubling the level frees the lowest bit for WordNet, which can then order words within a
    // level but not across levels: at level 35 a known word ranks 70 and an unknown one 71, both
    // before the 72 of level 36. RunGdb halves the rank to get the level back.
    const std::uint32_t rank =
        std::uint32_t(entry.level) * 2 + (wordnet.IsLemmaOrInflection(word) ? 0 : 1);
    candidates->push_back({word, rank});
  }
  return Status::Ok();
}

Status WriteGamesData(const std::string& outPath,
                      const std::vector<games::GameWordCandidate>& candidates,
                      const games::GameWordCounts& counts, games::GameWordsReport* report) {
  std::vector<std::uint8_t> image;
  // The whole image is made in memory and scrambled in place before the file is touched, so a
  // length that cannot be filled leaves an existing file at outPath as it was.
  if (Status st = games::SelectGameWords(candidates, counts, &image, report); !st.ok()) return st;
  games::ScrambleGameWords(image.data(), image.size());
  return WriteOutputFile(outPath, image.data(), image.size());
}

Status BuildGamesData(const GamesDataSources& sources, const std::string& outPath,
                      const games::GameWordCounts& counts, games::GameWordsReport* report) {
  std::vector<games::GameWordCandidate> candidates;
  if (Status st = CollectGameWordCandidates(sources, &candidates); !st.ok()) return st;
  return WriteGamesData(outPath, candidates, counts, report);
}

}  // namespace lexvra::tool

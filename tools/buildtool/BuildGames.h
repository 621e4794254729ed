// lexvra-build gdb --out FILE: builds the games data file lexvra.gdb from
// Debian's word lists (packages scowl, hunspell-en-us, wordnet-base).
//
// Entry point for other builders (lexvra-build default calls it as one
// step): BuildGamesData(GamesDataSources(), outPath, kGameWordCounts,
// &report).
//
// Which words: SCOWL's english-words and american-words up to level 80;
// letters a-z only (so no proper names, abbreviations, contractions or
// possessives); no offensive word (hunspell en_US's NOSUGGEST words with all
// their forms, and WordNet lemmas all of whose senses are obscenities or
// ethnic slurs, with their inflections); no word of two or more letters
// without a, e, i, o, u or y. Rank: the SCOWL level, and within a level the
// words WordNet knows as lemmas or inflections of lemmas first (so a word
// the games accept can usually be looked up); the most common words of each
// length fill the counts (games/GameWordsBuilder.h).
#pragma once

#include "format/Status.h"
#include "games/GameWordsBuilder.h"
#include "tools/wordlists/HunspellOffensive.h"
#include "tools/wordlists/Scowl.h"
#include "tools/wordlists/WordNet.h"

#include <string>
#include <vector>

namespace lexvra::tool {

struct GamesDataSources {
  std::string scowlDir = wordlists::kScowlDir;
  std::string hunspellAff = wordlists::kHunspellAffPath;
  std::string hunspellDic = wordlists::kHunspellDicPath;
  std::string wordnetDir = wordlists::kWordNetDir;
  int maxLevel = 80;
};

// The candidates with their ranks (2 * level, plus 1 when WordNet does not
// know the word), offensive words already left out; words of other shapes
// are left for the selection to skip. The status names the missing package
// on failure.
[[nodiscard]] Status CollectGameWordCandidates(const GamesDataSources& sources,
                                               std::vector<games::GameWordCandidate>* candidates);

// Selects and scrambles the words (games::SelectGameWords) and writes the
// file through OutputFile (atomically over a regular file, through to a
// device or FIFO, messages naming outPath). Fails when a length cannot be
// filled (kInvalidInput) or the file cannot be written.
[[nodiscard]] Status WriteGamesData(const std::string& outPath,
                                    const std::vector<games::GameWordCandidate>& candidates,
                                    const games::GameWordCounts& counts,
                                    games::GameWordsReport* report);

// CollectGameWordCandidates, then WriteGamesData.
[[nodiscard]] Status BuildGamesData(const GamesDataSources& sources, const std::string& outPath,
                                    const games::GameWordCounts& counts,
                                    games::GameWordsReport* report);

}  // namespace lexvra::tool

// The games data image: choosing the words of each length from ranked
// candidates, sorting and scrambling. The command `lexvra-build gdb`
// (tools/buildtool/BuildGames.h) ranks the words of the Debian word lists and
// writes the image through the tools' OutputFile; tests call it with their
// own candidates and small counts.
#pragma once

#include "format/Status.h"
#include "games/GameWordList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra::games {

// A word offered for the list; the smaller the rank, the more common.
struct GameWordCandidate {
  std::string word;
  std::uint32_t rank = 0;
};

// True when word may stand in the list: 1 to 10 letters, a-z only, and,
// from two letters on, at least one of a, e, i, o, u, y.
bool IsGameWordShape(std::string_view word);

// What the selection took for each length.
struct GameWordsReport {
  GameWordCounts eligible{};  // distinct candidates of the right shape
  GameWordCounts chosen{};    // records written (the counts asked for)
  std::array<std::uint32_t, kGameMaxWordLength + 2> worstRank{};  // rank of the last word taken
};

// Chooses, for every length L from 1 to 10, the counts[L] candidates of
// that length with the lowest rank (a word offered twice counts once, with
// its lower rank; equal ranks go by byte order), skipping candidates that
// fail IsGameWordShape, and returns the plain image: the sections in order
// of length, each sorted by byte order, each record the word and a zero
// byte. kInvalidInput, naming the length and the numbers, when a length has
// fewer eligible words than counts[L] (*image is then empty).
// Deterministic: the result depends only on the set of (word, rank) pairs.
Status SelectGameWords(const std::vector<GameWordCandidate>& candidates,
                       const GameWordCounts& counts, std::vector<std::uint8_t>* image,
                       GameWordsReport* report);

}  // namespace lexvra::games

// Anagrams: every word of the games word list made of exactly the given
// letters. Also lists the nine-letter words at the end of Conundrum.
#pragma once

#include "games/GameCommon.h"
#include "games/GameWordList.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexvra::games {

// Fills *results (emptied first) with the records of section
// letters.size() that use exactly the given letters, each as often as it
// occurs, in file (alphabetical) order, and returns their number. In
// kAnagrams a word equal to letters itself is left out; in every other
// activity it is listed. When nothing is found, *results holds the single
// line kNoAnagramsText, which is not counted; fewer than two letters always
// give that line. Letters outside a-z match nothing.
int ListAnagrams(const GameWordList& words, std::string_view letters, GameActivity activity,
                 std::vector<std::string>* results);

}  // namespace lexvra::games

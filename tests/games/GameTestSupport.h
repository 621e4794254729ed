// Fixtures and plain reference versions of the games' searches, written
// step by step as the rules state them, for the tests to hold the fast
// versions against.
#pragma once

#include "games/GameWordList.h"
#include "tests/TestFiles.h"

#include <memory>
#include <string>
#include <vector>

namespace lexvra::games::test {

// A word list holding exactly these words (duplicates dropped), each
// length's count taken from the words themselves. Every word must pass
// IsGameWordShape.
std::unique_ptr<GameWordList> MakeWordList(const std::vector<std::string>& words);

// Deterministic pseudo-words for dense fixtures: count strings of len
// letters drawn from alphabet (seeded), kept when IsGameWordShape allows.
std::vector<std::string> PseudoWords(const std::string& alphabet, int len, int count,
                                     unsigned seed);

// The real games data file built by `lexvra-build gdb` into the build tree,
// or "" when absent.
std::string BuiltGameWordsPath();

// Every path of the grid looked up in full; the first 499 distinct words in
// walk order.
std::vector<std::string> PlainSolveBaffle(const GameWordList& words, const std::string& letters);

struct PlainConundrum {
  std::string hidden;
  std::vector<std::string> candidates;
  std::string letters;
};
// All 362,880 arrangements visited in order with every split tested.
PlainConundrum PlainPickConundrum(const GameWordList& words, GameRandom& random);

// Sorted copies compared, record by record.
std::vector<std::string> PlainListAnagrams(const GameWordList& words, const std::string& letters,
                                           bool leaveOutSelf);

// Sections 9 down to shortest scanned with CanMakeFromLetters.
std::vector<std::string> PlainLongestWords(const GameWordList& words, const std::string& letters,
                                           int shortest);

// A private temporary folder, removed with its files when destroyed.
using ::lexvra::test::TempDir;

}  // namespace lexvra::games::test

// lexvra-cli games ...: the games' rules on the games word list, for
// scripts and for checking the games without the window.
#include "format/DataPath.h"
#include "games/Anagrams.h"
#include "games/Baffle.h"
#include "games/Conundrum.h"
#include "games/GameTexts.h"
#include "games/GameWordList.h"
#include "games/Scramble.h"
#include "tools/cli/CliCommands.h"
#include "tools/common/Command.h"
#include "tools/data/MarkupText.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace lexvra::tool {

using namespace lexvra::games;
using data::Lower;

namespace {

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

// Accepts decimal numbers from 0 to 4294967295 and leaves *seed unchanged on failure.
bool ParseSeed(const std::string& text, std::uint32_t* seed) {
  // Ten characters are enough for the largest seed, and they keep strtoull far from its own
  // overflow.
  if (text.empty() || text.size() > 10) return false;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  // strtoull accepts a minus sign and negates without complaint. "-1" becomes a huge value and
  // fails the range test, but "-0" gives 0 and is stopped only by the test for '-'. Trailing
  // characters, as in "12x", leave end short of the terminator.
  if (*end != '\0' || v > 0xFFFFFFFFull || text[0] == '-') return false;
  *seed = std::uint32_t(v);
  return true;
}

}  // namespace

// Settles the whole command line before the word list is looked for, so a usage error never
// depends on the data file. After that each game prints its result and returns, and check is what
// remains at the end.
int RunGames(Args& args, const GlobalOptions& global) {
  std::string gdb, seedText, accepted, mode;
  bool missing = false;
  // TakeOption returns false both for an absent option and for one without its value; missing
  // tells them apart. Each check returns when it is set, so the one variable serves all four
  // options.
  if (!args.TakeOption("--gdb", &gdb, &missing) && missing)
    return UsageError(global, "games", "--gdb needs a file name");
  const bool haveSeed = args.TakeOption("--seed", &seedText, &missing);
  if (missing) return UsageError(global, "games", "--seed needs a number");
  const bool haveAccepted = args.TakeOption("--accepted", &accepted, &missing);
  if (missing) return UsageError(global, "games", "--accepted needs a word");
  const bool haveMode = args.TakeOption("--mode", &mode, &missing);
  if (missing) return UsageError(global, "games", "--mode needs conundrum or scramble");
  if (!args.UnknownOption().empty())
    return UsageError(global, "games", "unknown option " + args.UnknownOption());
  if (args.Count() == 0) return UsageError(global, "games", "no game given");

  const std::string action = args[0];
  // The test for an empty command line above keeps this unsigned subtraction from wrapping.
  const std::size_t operands = args.Count() - 1;
  // Stays 0 for baffle and conundrum, which pass through the chain below without matching a branch
  // that sets it.
  std::size_t wanted = 0;
  if (action == "anagrams" || action == "longest")
    wanted = 1;
  else if (action == "check")
    wanted = 2;
  else if (action != "baffle" && action != "conundrum")
    return UsageError(global, "games", "unknown game " + action);
  if (operands != wanted) return UsageError(global, "games", "wrong number of arguments");
  if (haveSeed && action != "baffle" && action != "conundrum")
    return UsageError(global, "games", "--seed belongs to baffle and conundrum");
  if (haveAccepted && action != "longest")
    return UsageError(global, "games", "--accepted belongs to longest");
  // One comparison covers both mistakes: check without --mode, and --mode with any other game.
  if (haveMode != (action == "check"))
    return UsageError(global, "games", "check needs --mode conundrum|scramble, and only check");
  if (haveMode && mode != "conundrum" && mode != "scramble")
    return UsageError(global, "games", "--mode is conundrum or scramble");

  // The clock supplies the seed, cut to 32 bits, unless --seed replaces it.
  std::uint32_t seed = std::uint32_t(std::time(nullptr));
  if (haveSeed && !ParseSeed(seedText, &seed))
    return UsageError(global, "games", "--seed needs a number from 0 to 4294967295");

  // A file named with --gdb wins over the data path. If the path is still empty after the search,
  // there was nothing to find.
  if (gdb.empty()) gdb = FindDataFile("lexvra.gdb");
  if (gdb.empty()) {
    std::fprintf(stderr, "%s: %s (lexvra.gdb not found on the data path; use --gdb FILE)\n",
                 global.program.c_str(), kGamesDataProblemText);
    return kExitDictionary;
  }
  static GameWordList words;  // 796,108 bytes: kept off the stack
  if (!LoadGameWords(gdb, &words)) {
    std::fprintf(stderr, "%s: %s (%s)\n", global.program.c_str(), kGamesDataProblemText,
                 gdb.c_str());
    return kExitDictionary;
  }
  // Built for every action, though only baffle and conundrum draw from it.
  GameRandom random(seed);

  if (action == "anagrams") {
    std::vector<std::string> results;
    int count = ListAnagrams(words, Lower(args[1]), GameActivity::kAnagrams, &results);
    PrintLines(results);
    return count > 0 ? kExitOk : kExitNothingFound;
  }
  if (action == "baffle") {
    BaffleGrid grid;
    if (!DesignBaffleGrid(words, random, &grid)) {
      std::fprintf(stderr, "%s: %s\n", global.program.c_str(), kBaffleNoGameText);
      return kExitNothingFound;
    }
    int maxScore = 0;
    // The best possible score: the sum over all words in the grid, each scored by its length
    // alone.
    for (const std::string& w : grid.words) maxScore += BaffleScore(int(w.size()));
    // The letters are stored row by row in one string, so row 2 starts at offset 8.
    for (int row = 0; row < 4; ++row) std::printf("%s\n", grid.letters.substr(row * 4, 4).c_str());
    std::printf("words %zu\nmax-score %d\n", grid.words.size(), maxScore);
    PrintLines(grid.words);
    return kExitOk;
  }
  if (action == "conundrum") {
    ConundrumPick pick;
    if (!PickConundrumLetters(words, random, &pick)) {
      std::fprintf(stderr, "%s: the games word list has no nine-letter word\n",
                   global.program.c_str());
      return kExitNothingFound;
    }
    std::printf("%s\n", pick.letters.c_str());
    // The answers follow the letters on stdout. The status is kExitOk without a look at them,
    // since the pick itself is the result.
    std::vector<std::string> results;
    ListAnagrams(words, pick.letters, GameActivity::kConundrum, &results);
    PrintLines(results);
    return kExitOk;
  }
  if (action == "longest") {
    const std::string letters = Lower(args[1]);
    // Empty without --accepted; haveAccepted then keeps CheckWord from being called with it.
    const std::string word = Lower(accepted);
    // The player's length counts only for a word the check accepts.
    const bool isAccepted =
        haveAccepted && CheckWord(words, word, letters, CheckMode::kScramble).accepted;
    LongestWords longest = FindLongestWords(words, letters, word, isAccepted);
    std::printf("%s\n", longest.explanation.c_str());
    PrintLines(longest.words);
    return longest.words.empty() ? kExitNothingFound : kExitOk;
  }
  // check WORD LETTERS
  const CheckResult result =
      CheckWord(words, Lower(args[1]), Lower(args[2]),
                mode == "conundrum" ? CheckMode::kConundrum : CheckMode::kScramble);
  // The printed mark and the exit status come from separate fields, mark and accepted. One to
  // three lines appear, depending on cantMake and on whether there is a verdict.
  std::printf("%s\n", result.mark == GameMark::kTick ? "tick" : "cross");
  if (result.cantMake) std::printf("%s\n", kCantMakeText);
  if (!result.verdict.empty()) std::printf("%s\n", result.verdict.c_str());
  return result.accepted ? kExitOk : kExitNothingFound;
}

}  // namespace lexvra::tool

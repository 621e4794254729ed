// ListAnagrams.
#include "games/Anagrams.h"
#include "games/GameTexts.h"
#include "tests/games/GameTestSupport.h"

#include <gtest/gtest.h>

namespace lexvra::games {
namespace {

using Lines = std::vector<std::string>;

// Every case compares the complete result in order, so the expected lines are alphabetical as well
// as exact. The activity decides whether the given letters may appear themselves: "silent" leaves
// itself out in kAnagrams, giving four lines, but is listed in kConundrum, giving five. Matching
// respects case, so "LISTEN" finds nothing in this lower-case list.
TEST(Anagrams, ListsWordsOfExactlyTheseLetters) {
  auto list = test::MakeWordList({"enlist", "inlets", "listen", "silent", "tinsel", "tinsels",
                                  "lists", "eel", "ell", "lee", "elm", "stone", "notes", "onset",
                                  "tones", "at", "ta", "list"});
  struct Case {
    const char* letters;
    GameActivity activity;
    Lines expected;
  } cases[] = {
      {"listen", GameActivity::kAnagrams, {"enlist", "inlets", "silent", "tinsel"}},
      {"silent", GameActivity::kAnagrams, {"enlist", "inlets", "listen", "tinsel"}},
      {"silent", GameActivity::kConundrum, {"enlist", "inlets", "listen", "silent", "tinsel"}},
      {"eel", GameActivity::kAnagrams, {"lee"}},
      {"ell", GameActivity::kAnagrams, {kNoAnagramsText}},
      {"lel", GameActivity::kScramble, {"ell"}},
      {"notes", GameActivity::kAnagrams, {"onset", "stone", "tones"}},
      {"ta", GameActivity::kAnagrams, {"at"}},
      {"a", GameActivity::kConundrum, {kNoAnagramsText}},
      {"", GameActivity::kAnagrams, {kNoAnagramsText}},
      {"tsil", GameActivity::kAnagrams, {"list"}},
      {"tsill", GameActivity::kAnagrams, {kNoAnagramsText}},  // shorter words do not count
      {"LISTEN", GameActivity::kAnagrams, {kNoAnagramsText}},
      {"abcdefghijk", GameActivity::kAnagrams, {kNoAnagramsText}},
  };
  for (const Case& c : cases) {
    // The old entry must disappear even when nothing is found, so callers can reuse one vector.
    Lines results = {"stale line"};
    const int count = ListAnagrams(*list, c.letters, c.activity, &results);
    EXPECT_EQ(results, c.expected) << c.letters;
    // With no match the vector still holds one line, the kNoAnagramsText message, while the count
    // is 0. The count therefore cannot be read from the size of the results.
    EXPECT_EQ(count, c.expected[0] == kNoAnagramsText ? 0 : int(c.expected.size())) << c.letters;
  }
}

TEST(Anagrams, TenLettersTakePart) {
  auto list = test::MakeWordList({"abbreviate", "zoological"});
  Lines results;
  // Ten letters still find a word, while the eleven in the case table above give only the message.
  EXPECT_EQ(ListAnagrams(*list, "iabbrevaet", GameActivity::kAnagrams, &results), 1);
  EXPECT_EQ(results, Lines{"abbreviate"});
}

TEST(Instructions, FramedAsRichTextWithTheTitleFirst) {
  struct Case {
    GameActivity activity;
    const char* title;
  } cases[] = {{GameActivity::kAnagrams, "Anagrams"},
               {GameActivity::kBaffle, "Baffle"},
               {GameActivity::kConundrum, "Conundrum"},
               {GameActivity::kScramble, "Scramble"}};
  for (const Case& c : cases) {
    const std::string rtf = InstructionsRtf(c.activity);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this header.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << c.title;
    const std::string opening = "\\tx300 \\cf2\\qc\\b " + std::string(c.title) + "\\b0\\cf0";
    EXPECT_NE(rtf.find(opening), std::string::npos) << c.title;
    // The closing piece is six characters long: a backslash, "par", a line feed and the brace.
    EXPECT_EQ(rtf.substr(rtf.size() - 6), "\\par\n}") << c.title;
  }
  // Baffle's own text already closes with a line feed and a brace.
  EXPECT_NE(InstructionsRtf(GameActivity::kBaffle).find("100\\par\n}\\par\n}"), std::string::npos);
}

}  // namespace
}  // namespace lexvra::games

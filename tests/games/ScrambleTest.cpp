// Scramble: choosing letters, the longest words and their texts, and the
// game as the window drives it.
#include "games/GameTexts.h"
#include "games/Scramble.h"
#include "tests/games/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace lexvra::games {
namespace {

using Lines = std::vector<std::string>;

TEST(Scramble, TablesHoldTheStatedLetterCounts) {
  auto count = [](const char* table, char c) {
    return std::count(table, table + std::strlen(table), c);
  };
  EXPECT_EQ(count(kScrambleVowels, 'a'), 15);
  EXPECT_EQ(count(kScrambleVowels, 'e'), 20);
  EXPECT_EQ(count(kScrambleVowels, 'u'), 10);
  EXPECT_EQ(count(kScrambleConsonants, 'r'), 8);
  EXPECT_EQ(count(kScrambleConsonants, 'q'), 1);
  EXPECT_EQ(count(kScrambleConsonants, 'a'), 0);
}

TEST(Scramble, LongestWordsAndTheirTexts) {
  auto list = test::MakeWordList({"aebicodux", "aebicodu", "bax", "cei", "dou", "ice", "cab"});
  const std::string wellDone = "Well done! No longer words were found in the dictionary.\n\n";
  const std::string one = "This is the longest word you can make with those letters.";
  const std::string many = "These are the longest words you can make with those letters.";
  struct Case {
    const char* letters;
    const char* word;
    bool accepted;
    Lines words;
    std::string explanation;
  } cases[] = {
      // An accepted eight-letter word while a nine-letter one exists.
      {"aebicodux", "aebicodu", true, {"aebicodux"}, one},
      // No longer word than the accepted one: praise, then its own length.
      {"aebicodut", "aebicodu", true, {"aebicodu"}, wellDone + one},
      // A rejected word: from nine letters down to three.
      {"baxceizzz", "zzz", false, {"bax", "cab", "cei", "ice"}, many},
      {"cabqqqqqq", "", false, {"cab"}, one},
      // Accepted at three letters with several three-letter words.
      {"baxceiqqq", "bax", true, {"bax", "cab", "cei", "ice"}, wellDone + many},
      // An accepted flag with fewer than three letters has no length.
      {"cabzzzzzz", "ca", true, {"cab"}, one},
      {"zzzzzzzzz",
       "",
       false,
       {},
       "Amazingly, no words in the dictionary can be made from those letters."},
      // Fewer than nine letters (Enter while choosing).
      {"icex", "", false, {"cei", "ice"}, many},
  };
  for (const Case& c : cases) {
    LongestWords r = FindLongestWords(*list, c.letters, c.word, c.accepted);
    EXPECT_EQ(r.words, c.words) << c.letters;
    EXPECT_EQ(r.explanation, c.explanation) << c.letters;
  }
}

TEST(Scramble, AnAcceptedShortWordLimitsTheSearch) {
  // Searching stops at the player's length: no shorter words are listed
  // even when none of that length fits (the player's own word always does).
  auto list = test::MakeWordList({"bead", "bad", "cab"});
  LongestWords r = FindLongestWords(*list, "beadcqqqq", "bead", true);
  EXPECT_EQ(r.words, Lines{"bead"});
  r = FindLongestWords(*list, "badcqqqqq", "bead", true);
  EXPECT_TRUE(r.words.empty());
}

TEST(Scramble, FiveVowelsAndSixConsonantsAtMost) {
  auto list = test::MakeWordList({"cat"});
  GameRandom random(8);
  ScrambleGame game(*list, random);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(game.VowelEnabled());
    EXPECT_FALSE(game.Vowel());
  }
  EXPECT_FALSE(game.VowelEnabled());
  EXPECT_FALSE(game.Vowel());
  EXPECT_EQ(game.VowelsChosen(), 5);
  EXPECT_EQ(game.Phase(), GamePhase::kChoosing);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(game.Consonant());
  for (const LetterButton& b : game.Buttons()) EXPECT_FALSE(b.enabled);
  EXPECT_TRUE(game.Consonant());  // the ninth starts the game
  EXPECT_EQ(game.Phase(), GamePhase::kPlaying);
  EXPECT_FALSE(game.ConsonantEnabled());
  for (int i = 0; i < 9; ++i) {
    const char c = game.Letters()[i];
    EXPECT_EQ(std::strchr("aeiou", c) != nullptr, i < 5) << i;
    EXPECT_EQ(game.Buttons()[i].letter, c);
    EXPECT_TRUE(game.Buttons()[i].enabled);
    EXPECT_EQ(game.Buttons()[i].tile, LetterTile::kBlue);
  }

  game.LayOut();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(game.Consonant());
  EXPECT_FALSE(game.ConsonantEnabled());
  EXPECT_TRUE(game.VowelEnabled());
  EXPECT_FALSE(game.Vowel());
  EXPECT_FALSE(game.Vowel());
  EXPECT_TRUE(game.Vowel());
  EXPECT_EQ(game.ConsonantsChosen(), 6);
  EXPECT_EQ(game.VowelsChosen(), 3);
}

// Every consonant-vowel-consonant string: any set of letters makes a word.
std::unique_ptr<GameWordList> CvcList() {
  std::vector<std::string> words;
  const std::string consonants = "bcdfghjklmnpqrstvwxyz", vowels = "aeiou";
  for (char a : consonants)
    for (char v : vowels)
      for (char b : consonants) words.push_back(std::string{a, v, b});
  return test::MakeWordList(words);
}

void ChooseAll(ScrambleGame& game) {
  for (int i = 0; i < 4; ++i) game.Vowel();
  for (int i = 0; i < 4; ++i) game.Consonant();
  ASSERT_TRUE(game.Vowel());
}

// Clicks a consonant-vowel-consonant word from the game's letters.
void ClickCvc(ScrambleGame& game) {
  const std::string& l = game.Letters();
  int picked[3] = {-1, -1, -1};
  for (int i = 0; i < 9; ++i) {
    const bool vowel = std::strchr("aeiou", l[i]) != nullptr;
    if (vowel && picked[1] < 0)
      picked[1] = i;
    else if (!vowel && picked[0] < 0)
      picked[0] = i;
    else if (!vowel && picked[2] < 0)
      picked[2] = i;
  }
  for (int i : picked) ASSERT_TRUE(game.ClickLetter(i));
}

TEST(Scramble, CheckJudgesThenListsTheLongestWords) {
  auto list = CvcList();
  GameRandom random(21);
  ScrambleGame game(*list, random);
  ChooseAll(game);
  ClickCvc(game);
  EXPECT_FALSE(game.ClickLetter(-1));
  game.End();
  EXPECT_EQ(game.Phase(), GamePhase::kEnded);
  EXPECT_TRUE(game.Accepted());
  EXPECT_EQ(game.Mark(), GameMark::kTick);
  EXPECT_EQ(game.Verdict(), "good word");
  EXPECT_TRUE(game.ResultsShown());
  EXPECT_NE(std::find(game.Results().begin(), game.Results().end(), game.Word()),
            game.Results().end());
  EXPECT_EQ(game.Explanation().rfind("Well done! No longer words were found", 0), 0u);
  for (const LetterButton& b : game.Buttons()) {
    EXPECT_FALSE(b.enabled);
    EXPECT_EQ(b.tile, LetterTile::kGrey);
  }

  // A new game forgets the last verdict: Enter with a word of three letters
  // no longer counts as an accepted one.
  game.LayOut();
  EXPECT_FALSE(game.Accepted());
  EXPECT_EQ(game.Mark(), GameMark::kNone);
  ChooseAll(game);
  ClickCvc(game);
  game.ShowLongestWords();
  EXPECT_EQ(game.Explanation().find("Well done!"), std::string::npos);
}

TEST(Scramble, ARejectedWordStillListsTheLongestWords) {
  auto list = CvcList();
  GameRandom random(4);
  ScrambleGame game(*list, random);
  ChooseAll(game);
  ASSERT_TRUE(game.ClickLetter(0));
  game.End();
  EXPECT_FALSE(game.Accepted());
  EXPECT_EQ(game.Mark(), GameMark::kCross);
  EXPECT_EQ(game.Verdict(), "not in the dictionary");
  EXPECT_FALSE(game.Results().empty());
  EXPECT_EQ(game.Results(), FindLongestWords(*list, game.Letters(), "", false).words);
}

TEST(Scramble, EnterWhileChoosingListsWordsOfTheLettersSoFar) {
  auto list = CvcList();
  GameRandom random(9);
  ScrambleGame game(*list, random);
  game.Vowel();
  game.Consonant();
  game.Consonant();
  game.ShowLongestWords();
  EXPECT_TRUE(game.ResultsShown());
  EXPECT_EQ(game.Phase(), GamePhase::kChoosing);
  EXPECT_EQ(game.Results(), FindLongestWords(*list, game.Letters(), "", false).words);
  EXPECT_TRUE(game.VowelEnabled());
  EXPECT_FALSE(game.VerdictShown());
}

TEST(Scramble, ClearKeepsTheLetters) {
  auto list = CvcList();
  GameRandom random(2);
  ScrambleGame game(*list, random);
  ChooseAll(game);
  const std::string letters = game.Letters();
  ClickCvc(game);
  game.Clear();
  EXPECT_EQ(game.Word(), "");
  EXPECT_EQ(game.Letters(), letters);
  EXPECT_FALSE(game.ResultsShown());
  for (const LetterButton& b : game.Buttons()) {
    EXPECT_TRUE(b.enabled);
    EXPECT_EQ(b.tile, LetterTile::kBlue);
  }
}

}  // namespace
}  // namespace lexvra::games

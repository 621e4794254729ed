// Conundrum: the letters shown, CheckWord, and the game as the window
// drives it.
#include "games/Conundrum.h"
#include "games/GameTexts.h"
#include "tests/games/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lexvra::games {
namespace {

using Lines = std::vector<std::string>;

// W = aebicodux; its letters also spell the nine-letter xudocibea, and the
// three-letter words bax, cei, dou in any order (3 + 3 + 3); "ba" with
// "xceidou" splits baxceidou a second way (2 + 7).
const std::vector<std::string> kWords = {"aebicodux", "bax", "cei", "dou", "ba", "xceidou"};

// Two strings with equal results have the same letters in the same numbers, so this serves as an
// anagram test.
std::string Sorted(std::string s) {
  std::sort(s.begin(), s.end());
  return s;
}

TEST(Conundrum, ShowsAnArrangementThatSplitsIntoWords) {
  auto list = test::MakeWordList(kWords);
  // The 3! = 6 orders of bax, cei and dou. Since baxceidou also splits as ba + xceidou, it would
  // turn up twice if each split were stored.
  const std::set<std::string> splitting = {"baxceidou", "baxdoucei", "ceibaxdou",
                                           "ceidoubax", "doubaxcei", "douceibax"};
  // The list has one nine-letter word, so the hidden word is fixed; the seeds vary only the jumble
  // and the arrangement chosen.
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    GameRandom random(seed);
    ConundrumPick pick;
    ASSERT_TRUE(PickConundrumLetters(*list, random, &pick));
    EXPECT_EQ(pick.hidden, "aebicodux");
    ASSERT_EQ(pick.candidates.size(), 7u);  // the jumble and six arrangements, each once
    // Entry 0 is the jumble and is skipped. With the size fixed at seven, equality with a set of
    // six also rules out duplicates.
    EXPECT_EQ(std::set<std::string>(pick.candidates.begin() + 1, pick.candidates.end()), splitting);
    EXPECT_EQ(Sorted(pick.candidates[0]), Sorted(pick.hidden));
    EXPECT_EQ(splitting.count(pick.letters), 1u) << pick.letters;
  }
}

TEST(Conundrum, NeverShowsTheHiddenWordOrAnotherNineLetterWord) {
  // doubaxcei is now a word of the list itself: it may not be shown.
  std::vector<std::string> words = kWords;
  words.push_back("doubaxcei");
  auto list = test::MakeWordList(words);
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    GameRandom random(seed);
    ConundrumPick pick;
    ASSERT_TRUE(PickConundrumLetters(*list, random, &pick));
    // Starts at 1 because the jumble is not a splitting arrangement; the letters finally shown are
    // checked against the list below.
    for (std::size_t i = 1; i < pick.candidates.size(); ++i) {
      EXPECT_NE(pick.candidates[i], "doubaxcei");
      EXPECT_NE(pick.candidates[i], pick.hidden);
    }
    EXPECT_FALSE(list->Contains(pick.letters, 9)) << pick.letters;
  }
}

TEST(Conundrum, ShowsTheJumbleWhenNoArrangementSplits) {
  // "ba" fits into zebrawood but leaves seven letters that no listed word uses up, and "cei" needs
  // a c and an i it lacks. The jumble is then the sole candidate.
  auto list = test::MakeWordList({"zebrawood", "ba", "cei"});
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    GameRandom random(seed);
    ConundrumPick pick;
    ASSERT_TRUE(PickConundrumLetters(*list, random, &pick));
    ASSERT_EQ(pick.candidates.size(), 1u);
    EXPECT_EQ(pick.letters, pick.candidates[0]);
    EXPECT_EQ(Sorted(pick.letters), Sorted("zebrawood"));
    EXPECT_EQ(pick.letters[8], 'd');  // the last letter never moves
  }
}

TEST(Conundrum, NoNineLetterWordsNoGame) {
  auto list = test::MakeWordList({"cat"});
  GameRandom random(1);
  ConundrumPick pick;
  EXPECT_FALSE(PickConundrumLetters(*list, random, &pick));
  ConundrumGame game(*list, random);
  // Start reports the failure and leaves the phase at laid out, so no game runs without letters.
  EXPECT_FALSE(game.Start());
  EXPECT_EQ(game.Phase(), GamePhase::kLaidOut);
}

TEST(CheckWord, JudgesLengthLettersAndList) {
  std::vector<std::string> words = kWords;
  words.push_back("xudocibea");
  auto list = test::MakeWordList(words);
  const char* letters = "baxceidou";
  struct Case {
    const char* word;
    // The mode changes both the rule and the text: "bax" passes in a scramble, whereas a conundrum
    // needs nine letters. Two-letter "ba" is refused in a scramble although it is listed and can
    // be made.
    CheckMode mode;
    bool accepted;
    // A refused conundrum word has an empty verdict, while a refused scramble word is given a
    // reason.
    const char* verdict;
    // True when the word needs letters that are not on offer, separately from being unlisted:
    // "aebicodxu" is refused with false, "zzzzzzzzz" with true. An empty word needs no letters, so
    // it gives false.
    bool cantMake;
  } cases[] = {
      {"xudocibea", CheckMode::kConundrum, true, "Well done!", false},
      {"aebicodux", CheckMode::kConundrum, true, "Well done!", false},
      {"xudocibeaz", CheckMode::kConundrum, true, "Well done!", false},  // first nine count
      {"aebicodxu", CheckMode::kConundrum, false, "", false},
      {"aebicodu", CheckMode::kConundrum, false, "", false},
      {"", CheckMode::kConundrum, false, "", false},
      {"zzzzzzzzz", CheckMode::kConundrum, false, "", true},
      {"bax", CheckMode::kScramble, true, "good word", false},
      {"xudocibea", CheckMode::kScramble, true, "good word", false},
      {"bxa", CheckMode::kScramble, false, "not in the dictionary", false},
      {"ba", CheckMode::kScramble, false, "not in the dictionary", false},
      {"", CheckMode::kScramble, false, "not in the dictionary", false},
      {"zzz", CheckMode::kScramble, false, "not in the dictionary", true},
  };
  for (const Case& c : cases) {
    CheckResult r = CheckWord(*list, c.word, letters, c.mode);
    EXPECT_EQ(r.accepted, c.accepted) << c.word;
    EXPECT_EQ(r.mark, c.accepted ? GameMark::kTick : GameMark::kCross) << c.word;
    EXPECT_EQ(r.verdict, c.verdict) << c.word;
    EXPECT_EQ(r.cantMake, c.cantMake) << c.word;
  }
}

class ConundrumGameTest : public ::testing::Test {
 protected:
  // Plays a word as the user would, clicking for each character the first enabled button that
  // shows it. Used buttons are disabled and therefore passed over, so a repeated letter needs a
  // second button.
  void Spell(ConundrumGame& game, const std::string& word) {
    for (char c : word) {
      int button = -1;
      for (int i = 0; i < 9 && button < 0; ++i)
        if (game.Buttons()[i].enabled && game.Letters()[i] == c) button = i;
      // A failure here leaves only this helper, so the caller goes on with a partly spelled word.
      ASSERT_GE(button, 0) << c;
      ASSERT_TRUE(game.ClickLetter(button));
      EXPECT_FALSE(game.Buttons()[button].enabled);
      EXPECT_EQ(game.Buttons()[button].tile, LetterTile::kGrey);
    }
  }
  GameRandom m_random{5};
};

TEST_F(ConundrumGameTest, TheOtherNineLetterWordIsAcceptedAndBothAreListed) {
  std::vector<std::string> words = kWords;
  words.push_back("xudocibea");
  auto list = test::MakeWordList(words);
  ConundrumGame game(*list, m_random);
  ASSERT_TRUE(game.Start());
  EXPECT_EQ(game.Phase(), GamePhase::kPlaying);
  for (const LetterButton& b : game.Buttons()) {
    EXPECT_TRUE(b.enabled);
    EXPECT_EQ(b.tile, LetterTile::kBlue);
  }
  // Either nine-letter word may be the hidden one, so the test spells whichever was not picked.
  const std::string other = game.Pick().hidden == "xudocibea" ? "aebicodux" : "xudocibea";
  Spell(game, other);
  EXPECT_EQ(game.Word(), other);
  game.End();
  EXPECT_EQ(game.Mark(), GameMark::kTick);
  EXPECT_EQ(game.Verdict(), "Well done!");
  EXPECT_TRUE(game.Accepted());
  // Both words are listed in this order whichever was hidden, and the explanation switches to the
  // plural text.
  EXPECT_EQ(game.Results(), (Lines{"aebicodux", "xudocibea"}));
  EXPECT_EQ(game.Explanation(), kNineLetterWordsText);
  for (const LetterButton& b : game.Buttons()) EXPECT_FALSE(b.enabled);
}

TEST_F(ConundrumGameTest, CheckWithNothingClickedStillListsTheWord) {
  auto list = test::MakeWordList(kWords);
  ConundrumGame game(*list, m_random);
  ASSERT_TRUE(game.Start());
  // End judges the word as it stands, here an empty one, and fills in the results even when the
  // answer is wrong.
  game.End();
  EXPECT_EQ(game.Mark(), GameMark::kCross);
  EXPECT_EQ(game.Verdict(), "");
  // The verdict text is empty in this case, so this flag is what tells a judged game from one
  // still waiting.
  EXPECT_TRUE(game.VerdictShown());
  EXPECT_FALSE(game.CantMake());
  EXPECT_EQ(game.Results(), (Lines{"aebicodux"}));
  EXPECT_EQ(game.Explanation(),
            "You can make this word with those letters.\n\nClick on the word to look it up in the "
            "dictionary.");
}

TEST_F(ConundrumGameTest, ClearKeepsTheLettersAndEmptiesTheWord) {
  auto list = test::MakeWordList(kWords);
  ConundrumGame game(*list, m_random);
  ASSERT_TRUE(game.Start());
  const std::string letters = game.Letters();
  // Any four letters will do, since the word is never judged; using the first four just guarantees
  // that buttons exist for them.
  Spell(game, letters.substr(0, 4));
  game.Clear();
  EXPECT_EQ(game.Word(), "");
  EXPECT_EQ(game.Letters(), letters);
  for (const LetterButton& b : game.Buttons()) {
    EXPECT_TRUE(b.enabled);
    EXPECT_EQ(b.tile, LetterTile::kBlue);
  }
}

TEST_F(ConundrumGameTest, EachGameSearchesItsOwnWordAfresh) {
  // Two nine-letter words with different letters, each with three words that split it, so anything
  // left over from an earlier round would fail the letter check.
  auto list =
      test::MakeWordList({"aebicodux", "bax", "cei", "dou", "zebrawood", "zeb", "raw", "ood"});
  ConundrumGame game(*list, m_random);
  std::set<std::string> hidden;
  for (int round = 0; round < 12; ++round) {
    game.LayOut();
    // Laying out must wipe the previous round: no letters, blank disabled buttons.
    EXPECT_EQ(game.Letters(), "");
    EXPECT_EQ(game.Buttons()[0].letter, ' ');
    EXPECT_FALSE(game.Buttons()[0].enabled);
    ASSERT_TRUE(game.Start());
    hidden.insert(game.Pick().hidden);
    for (const std::string& c : game.Pick().candidates)
      EXPECT_EQ(Sorted(c), Sorted(game.Pick().hidden));
  }
  // Both words must come up within the twelve rounds; the fixture's fixed seed makes the picks
  // repeatable.
  EXPECT_EQ(hidden.size(), 2u);
}

}  // namespace
}  // namespace lexvra::games

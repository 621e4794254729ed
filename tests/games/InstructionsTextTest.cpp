// The instructions read from their rich text: paragraphs, alignment, bold
// and colour runs, tabs, and the control words that are skipped.
#include "games/InstructionsText.h"

#include "games/GameTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra::games {
namespace {

// Checks how rich text becomes paragraphs made of runs, each run carrying its text, bold flag and
// colour. This helper flattens paragraphs to plain text, ending each with a newline, for tests
// where formatting does not matter. The built-in instructions come through InstructionsFor, while
// hand-made broken strings go straight to ParseInstructions.
std::string PlainText(const std::vector<InstructionParagraph>& paragraphs) {
  std::string text;
  for (const InstructionParagraph& p : paragraphs) {
    for (const InstructionRun& r : p.runs) text += r.text;
    text += '\n';
  }
  return text;
}

TEST(InstructionsText, TitleIsCentredBoldAndRed) {
  const auto paragraphs = InstructionsFor(GameActivity::kConundrum);
  // Guards the indexing of paragraphs 0 to 2 below.
  ASSERT_GE(paragraphs.size(), 3u);
  ASSERT_EQ(paragraphs[0].runs.size(), 1u);
  EXPECT_TRUE(paragraphs[0].centred);
  EXPECT_EQ(paragraphs[0].runs[0].text, "Conundrum");
  EXPECT_TRUE(paragraphs[0].runs[0].bold);
  EXPECT_EQ(InstructionColour(paragraphs[0].runs[0].colour), (Rgb{160, 0, 0}));
  // \par\par gives an empty paragraph, still centred; \pard then resets.
  EXPECT_TRUE(paragraphs[1].runs.empty());
  EXPECT_FALSE(paragraphs[2].centred);
  // rfind from position 0 can match only at the start, so this is a starts-with test.
  EXPECT_EQ(paragraphs[2].runs[0].text.rfind("Click the 'Start' button to begin. Nine letters", 0),
            0u);
  EXPECT_FALSE(paragraphs[2].runs[0].bold);
  // Colour 0 is what a run carries once the title's red has been reset.
  EXPECT_EQ(paragraphs[2].runs[0].colour, 0);
}

TEST(InstructionsText, EveryActivityReadsAsItsPlainText) {
  const struct {
    GameActivity activity;
    const char* fragment;
  } cases[] = {
      {GameActivity::kAnagrams,
       "Anagrams\n\nThis activity allows you to find all the anagrams that can be found in the "
       "dictionary for a set of letters.\n\nType 3 - 10 letters"},
      {GameActivity::kBaffle, "\tScoring \nletters\t\tpoints\n\t3\t\t 10\n"},
      {GameActivity::kBaffle, "\t9+\t\t 100\n"},
      {GameActivity::kScramble, "Press the 'Play again' button to start the game again.\n"},
  };
  for (const auto& c : cases) {
    // Fragments may span paragraphs: an empty paragraph shows up as a second newline, as after the
    // "Anagrams" title.
    const std::string text = PlainText(InstructionsFor(c.activity));
    EXPECT_NE(text.find(c.fragment), std::string::npos) << text;
    // Nothing of the header or of a control word leaks into the text.
    EXPECT_EQ(text.find('\\'), std::string::npos);
    EXPECT_EQ(text.find("Arial"), std::string::npos);
    EXPECT_EQ(text.find('}'), std::string::npos);
  }
}

TEST(InstructionsText, ScoringHeadingIsBlueAndBold) {
  const auto paragraphs = InstructionsFor(GameActivity::kBaffle);
  bool found = false;
  for (const InstructionParagraph& p : paragraphs)
    for (const InstructionRun& r : p.runs)
      if (r.text.find("Scoring") != std::string::npos) {
        found = true;
        EXPECT_TRUE(r.bold);
        EXPECT_EQ(InstructionColour(r.colour), (Rgb{0, 0, 160}));
      }
  // Without this the test would pass when no run contains the heading.
  EXPECT_TRUE(found);
}

TEST(InstructionsText, MalformedTextStaysInsideItsBounds) {
  const struct {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"", ""},
      {"\\", ""},
      {"abc\\", "abc\n"},
      {"\\b", ""},
      {"\\cf99999999999 x", "x\n"},
      {"}}}a{{", "a\n"},
      {"a\\\\b\\{c\\}", "a\\b{c}\n"},
      {"\\b1 x\\b0 y\\par", "xy\n"},
  };
  // One space after a control word belongs to it, so "\b1 x\b0 y" reads as "xy". Trailing text
  // without \par still forms a paragraph, a closing \par adds no empty one, and a colour number
  // too large for an int must not upset the parsing.
  for (const auto& c : cases) EXPECT_EQ(PlainText(ParseInstructions(c.rtf)), c.text) << c.rtf;
}

}  // namespace
}  // namespace lexvra::games

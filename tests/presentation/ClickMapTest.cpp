/*
 * Checks how a click at a line and pixel column of an entry turns into an action: look up a word,
 * play a sound, show another entry, or nothing. Marked-up entry text is converted to display text
 * and laid out into lines, and the click is then measured against those lines, which needs the
 * same text size as the layout. Separate cases cover the steps inside: finding the element under a
 * pixel, then reading the word or the number around it straight from raw text with no layout.
 */
#include "presentation/ClickMap.h"
#include "presentation/DisplayText.h"
#include "presentation/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

// Passed as the number of entries a cross-reference may lead to. The cases expect 12 to open, 100
// to do nothing and 0 to fall back to looking up the word.
constexpr int32_t kEntryCount = 100;

// An entry ready to be clicked. The display text has to be built first, because the layout is made
// from it and both are needed again for each click.
struct Pane {
  std::string display;
  std::vector<LineRecord> lines;
  int count = 0;

  explicit Pane(const std::string& entry, TextSize size = TextSize::Normal)
      : display(ToDisplayText(entry, nullptr)) {
    count = LayoutEntry(display, 400, size, kMaxEntryLines, &lines, nullptr, nullptr);
  }
  // The size is not remembered from the constructor: a pane laid out large must be clicked as
  // large, or the widths will not fit its lines.
  ClickOutcome Click(int line, int x, TextSize size = TextSize::Normal) const {
    return ResolveClick(display.data(), display.size(), lines, line, size, x, kEntryCount);
  }
  // Measures at normal size only, so the large-size case calls FindClickedElement itself.
  ClickedElement Find(int line, int x) const {
    return FindClickedElement(display.data(), display.size(), lines, line, TextSize::Normal, x);
  }
};

TEST(FindClickedElement, GlyphEdges) {
  // a and b are 8 pixels wide: a spans [7, 15), b [15, 23).
  const Pane pane("ab");
  EXPECT_FALSE(pane.Find(0, 6).found);  // in the margin
  ASSERT_TRUE(pane.Find(0, 7).found);
  EXPECT_EQ(pane.Find(0, 7).step.element.offset, 0u);
  EXPECT_EQ(pane.Find(0, 14).step.element.offset, 0u);
  EXPECT_EQ(pane.Find(0, 15).step.element.offset, 1u);  // a's right edge: the next glyph
  EXPECT_EQ(pane.Find(0, 22).step.element.offset, 1u);
  EXPECT_FALSE(pane.Find(0, 23).found);  // right of the last glyph
}

TEST(FindClickedElement, TrailingSpacesAreNotClicked) {
  const Pane pane("ab   \ncd");
  // The b ends at 23 and a space is 4 wide, so 24 falls on the first trailing space, which counts
  // as nothing.
  EXPECT_FALSE(pane.Find(0, 24).found);
}

TEST(FindClickedElement, ParagraphIndentAdvances24) {
  const Pane pane("{cn}abc");  // "\n^p997" then the text
  ASSERT_EQ(pane.count, 2);
  // The indent is an element of its own, spanning [7, 31): 30 is its last pixel and 31 the first
  // of the a.
  const ClickedElement indent = pane.Find(1, 30);
  ASSERT_TRUE(indent.found);
  EXPECT_EQ(indent.step.element.kind, ElementKind::Picture);
  EXPECT_EQ(indent.step.element.value, kPictureIndent);
  const ClickedElement a = pane.Find(1, 31);
  ASSERT_TRUE(a.found);
  EXPECT_EQ(a.step.element.value, 'a');
  EXPECT_EQ(a.step.x, kLeftMargin + 24);
}

TEST(FindClickedElement, ContinuationLinesStartAtTheirIndent) {
  const Pane pane(std::string(60, 'a'));
  // Sixty letters of 8 pixels come to 480, more than the 400 laid out, so the text runs on to a
  // second line.
  ASSERT_EQ(pane.count, 2);
  // Unlike the indent of a paragraph, this one belongs to the line and not to the text, so a click
  // in it finds no element.
  EXPECT_FALSE(pane.Find(1, 30).found);  // the pen starts at 7 + 24
  EXPECT_TRUE(pane.Find(1, 31).found);
}

// For an action that carries no number or no word, the expected value is 0 or the empty string.
struct ClickCase {
  const char* name;
  std::string entry;
  int line;
  int x;
  ClickAction action;
  int32_t number;
  std::string word;
};

// Offsets are added up from the margin at 7. In "{alword}" the parenthesis spans [7, 12), so 7 + 5
// + 1 = 13 is on the w. After a phrase tab of 48 and a sense box of 24 the text begins at 79, so
// 81 is on the g. A click on a digit or parenthesis still asks for a look-up, with an empty word,
// which differs from no action.
TEST(ResolveClick, Cases) {
  // Regular normal widths: a..z mostly 8, "(" 5, "5" 8, space 4.
  const ClickCase cases[] = {
      {"plain word", "the cat", 0, 7 + 32 + 4, ClickAction::LookUpWord, 0, "cat"},
      {"space after a word belongs to it", "the cat", 0, 7 + 22, ClickAction::LookUpWord, 0, "the"},
      {"word in parentheses", "{alword}", 0, 7 + 5 + 1, ClickAction::LookUpWord, 0, "word"},
      {"the parenthesis itself", "{alword}", 0, 8, ClickAction::LookUpWord, 0, ""},
      {"letter before a special letter", "caf&hb au lait", 0, 8, ClickAction::LookUpWord, 0,
       "cafe"},
      {"the special letter itself", "caf&hb au lait", 0, 7 + 23 + 2, ClickAction::LookUpWord, 0,
       "cafe"},
      {"special letter folds to plain lower case", "&acon", 0, 8, ClickAction::LookUpWord, 0,
       "aeon"},
      {"digit looks up an empty word", "5 km", 0, 8, ClickAction::LookUpWord, 0, ""},
      {"sounded word plays", "{ea#42#word}", 0, 9, ClickAction::PlaySound, 42, ""},
      {"speaker plays", "{ea#42#word}", 0, 7 + 37 + 3, ClickAction::PlaySound, 42, ""},
      {"bold sounded word plays", "{eb#7#go}", 0, 8, ClickAction::PlaySound, 7, ""},
      {"sounded word without a number", "{eaword}", 0, 9, ClickAction::None, 0, ""},
      {"cross-reference shows its entry", "see {dk#12#other}", 0, 7 + 30, ClickAction::ShowEntry,
       12, ""},
      {"cross-reference past the last entry", "{dk#100#other}", 0, 8, ClickAction::None, 0, ""},
      {"cross-reference without a number", "{dkother}", 0, 8, ClickAction::LookUpWord, 0, "other"},
      {"cross-reference to entry 0 looks up", "{dk#0#other}", 0, 8, ClickAction::LookUpWord, 0,
       "other"},
      {"green text does nothing", "{bp#5#x}", 0, 8, ClickAction::None, 0, ""},
      {"symbol is inert", "a &gj b", 0, 7 + 12 + 2, ClickAction::None, 0, ""},
      {"sense box is inert", "{ci#1#go}", 1, 10, ClickAction::None, 0, ""},
      {"word after the sense box", "{ci#1#go}", 1, 7 + 24 + 2, ClickAction::LookUpWord, 0, "go"},
      {"phrase tab is inert", "{ca}{ci#1#go}", 3, 20, ClickAction::None, 0, ""},
      {"word after the phrase tab and box", "{ca}{ci#1#go}", 3, 7 + 48 + 24 + 2,
       ClickAction::LookUpWord, 0, "go"},
      {"margin", "word", 0, 3, ClickAction::None, 0, ""},
      {"past the end", "word", 0, 200, ClickAction::None, 0, ""},
  };
  for (const ClickCase& c : cases) {
    const Pane pane(c.entry);
    const ClickOutcome outcome = pane.Click(c.line, c.x);
    // These checks do not stop the loop, so one run reports each case that fails, by name.
    EXPECT_EQ(outcome.action, c.action) << c.name;
    EXPECT_EQ(outcome.number, c.number) << c.name;
    EXPECT_EQ(outcome.word, c.word) << c.name;
  }
}

TEST(ResolveClick, TheSpeakerAfterAPronunciationPlaysItsSound) {
  // A part of speech said otherwise: its pronunciation, then an empty
  // sounded word whose speaker carries the number (the speaker of a
  // sounded word holding the pronunciation would find the pronunciation's
  // tag before it, with no number).
  const Pane pane("{ainoun} {cb&sh&qm&qi}{ea#42#}");
  int plays = 0;
  // Tries each pixel column, so the case does not depend on where the speaker is drawn. Columns
  // that do something else are passed over.
  for (int x = 7; x < 200; ++x) {
    const ClickOutcome outcome = pane.Click(0, x);
    if (outcome.action != ClickAction::PlaySound) continue;
    EXPECT_EQ(outcome.number, 42) << x;
    ++plays;
  }
  // Without this the case would pass even if no column played a sound.
  EXPECT_GT(plays, 0);
}

TEST(ResolveClick, LargeSizeMeasuresWithLargeWidths) {
  // Large a is 9 pixels: x = 7 + 9 is the second glyph.
  const Pane pane("ab", TextSize::Large);
  const ClickedElement b = FindClickedElement(pane.display.data(), pane.display.size(), pane.lines,
                                              0, TextSize::Large, 16);
  ASSERT_TRUE(b.found);
  EXPECT_EQ(b.step.element.value, 'b');
}

TEST(ClickedWord, Boundaries) {
  struct Case {
    std::string text;
    std::size_t offset;  // of the clicked element
    std::string word;
  } cases[] = {
      {"{aarun}", 3, "run"},                             // starts after the tag's letters
      {"x&gjrun", 4, "run"},                             // after a symbol's three letters
      {"#12#word", 4, "word"},                           // after the number
      {"word", 0, "word"},                               // first byte of the text
      {"ab&zzcd", 5, "cd"},                              // a code naming no row ends the word
      {std::string(80, 'q'), 40, std::string(80, 'q')},  // not cut
  };
  for (const Case& c : cases) {
    // The offset counts bytes in the raw text, codes included: in "x&gjrun" the r is at 4, after
    // the x and the symbol's three bytes. The element is then widened both ways, so the q at 40
    // gives back all 80.
    Element e = ReadElement(c.text.data(), c.offset, c.text.size());
    EXPECT_EQ(ClickedWord(c.text.data(), c.text.size(), e), c.word) << c.text;
  }
}

TEST(ClickedNumber, NearestOpening) {
  const std::string text = "{dk#123#x}{ab y";
  int32_t n = -1;
  Element x = ReadElement(text.data(), 8, text.size());
  ASSERT_TRUE(ClickedNumber(text.data(), text.size(), x, &n));
  EXPECT_EQ(n, 123);
  Element y = ReadElement(text.data(), 14, text.size());
  // The nearest opening before the y is "{ab", which has no number. The search must stop there and
  // not go back to the 123 of the earlier tag.
  EXPECT_FALSE(ClickedNumber(text.data(), text.size(), y, &n));
  const std::string huge = "{dk#99999999999#x";
  Element h = ReadElement(huge.data(), 16, huge.size());
  ASSERT_TRUE(ClickedNumber(huge.data(), huge.size(), h, &n));
  // Eleven nines do not fit in 32 bits, so the number is held at the largest value and does not
  // wrap round to a false entry.
  EXPECT_EQ(n, INT32_MAX);
}

}  // namespace
}  // namespace lexvra

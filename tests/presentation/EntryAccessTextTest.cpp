/*
 * Checks the accessible text built for a laid-out entry against both the drawing and the mouse. A
 * Pane turns an entry into display text, lays it out, then builds the access text from the same
 * line records; each step reads the result of the one before. The tests compare that text with
 * expected strings and feed the positions of its characters and links back into the click
 * functions, so reading and clicking have to agree.
 */
#include "presentation/EntryAccessText.h"

#include "presentation/ClickMap.h"
#include "presentation/DisplayText.h"
#include "presentation/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

struct Pane {
  std::string display;
  std::vector<LineRecord> lines;
  int count = 0;
  EntryAccessText access;

  explicit Pane(const std::string& entry, int width = 400)
      : display(ToDisplayText(entry, nullptr)) {
    count = LayoutEntry(display, width, TextSize::Normal, kMaxEntryLines, &lines, nullptr, nullptr);
    access = BuildEntryAccessText(display.data(), display.size(), lines, std::size_t(count),
                                  TextSize::Normal);
  }
  ClickOutcome Press(const AccessLink& link) const {
    return ResolveClick(display.data(), display.size(), lines, link.line, TextSize::Normal, link.x,
                        100);
  }
};

TEST(EntryAccessTextTest, ReadsTheLinesAsDrawn) {
  const struct {
    const char* entry;
    const char* text;
  } cases[] = {
      {"ab", "ab"},
      // Lines joined by a break, the tags' own strings and special
      // characters as drawn, tag numbers left out.
      {"{bfcaf&hb}{cn{ainoun}}", "caf\xC3\xA9\n noun"},
      {"{alfootball} x", "(football) x"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const Pane pane(c.entry);
    EXPECT_EQ(pane.access.Utf8(), c.text) << c.entry;
  }
  // Boxed sense numbers read as their numbers.
  const Pane senses("{ci#1#one}{ci#2#two}");
  // Searches rather than a whole match, which leaves the breaks and spacing around the numbers
  // open.
  EXPECT_NE(senses.access.Utf8().find("1. "), std::string::npos) << senses.access.Utf8();
  EXPECT_NE(senses.access.Utf8().find("2. "), std::string::npos);
  EXPECT_NE(senses.access.Utf8().find("two"), std::string::npos);
}

TEST(EntryAccessTextTest, CharactersSitWhereTheyAreDrawn) {
  const Pane pane("ab\ncd");
  ASSERT_EQ(pane.access.Utf8(), "ab\ncd");
  const std::vector<AccessChar>& chars = pane.access.chars;
  // a and b are 8 pixels wide from the 7-pixel margin (as clicks find them).
  EXPECT_EQ(chars[0].x, 7);
  EXPECT_EQ(chars[0].width, 8);
  // 7 + 8 = 15: b starts where a ends.
  EXPECT_EQ(chars[1].x, 15);
  EXPECT_EQ(chars[2].line, 0);  // the break ends line 0
  EXPECT_EQ(chars[3].line, 1);
  // The break takes index 2, so index 3 is c, and x starts again at the margin on the new line.
  EXPECT_EQ(chars[3].x, 7);
  for (const AccessChar& c : chars) {
    if (c.utf8 == "\n") continue;
    // The click is at the character's left edge, so that pixel must already count as part of it.
    const ClickedElement hit = FindClickedElement(pane.display.data(), pane.display.size(),
                                                  pane.lines, c.line, TextSize::Normal, c.x);
    EXPECT_TRUE(hit.found) << c.utf8;
  }
}

TEST(EntryAccessTextTest, LinksAndSpeakersPressAsClicks) {
  // A sounded headword with its speaker, then a cross-reference.
  const Pane pane("{eb#7#run} x {dk#42#jog} y");
  ASSERT_EQ(pane.access.links.size(), 3u);
  const AccessLink& word = pane.access.links[0];
  const AccessLink& speaker = pane.access.links[1];
  const AccessLink& reference = pane.access.links[2];
  EXPECT_EQ(word.kind, AccessLink::Kind::Sound);
  EXPECT_EQ(word.name, "run");
  // The range counts characters; it serves as byte offsets here because this entry's text is plain
  // ASCII.
  EXPECT_EQ(pane.access.Utf8().substr(word.first, word.end - word.first), "run");
  EXPECT_EQ(speaker.kind, AccessLink::Kind::Sound);
  EXPECT_EQ(speaker.name, "run");
  // The speaker covers no characters, so its range is empty, yet it carries the headword's name
  // and can be pressed.
  EXPECT_EQ(speaker.first, speaker.end);
  EXPECT_EQ(reference.kind, AccessLink::Kind::CrossReference);
  EXPECT_EQ(reference.name, "jog");
  EXPECT_EQ(pane.access.Utf8().substr(reference.first, reference.end - reference.first), "jog");

  const ClickOutcome play = pane.Press(word);
  EXPECT_EQ(play.action, ClickAction::PlaySound);
  EXPECT_EQ(play.number, 7);
  EXPECT_EQ(pane.Press(speaker).action, ClickAction::PlaySound);
  const ClickOutcome show = pane.Press(reference);
  EXPECT_EQ(show.action, ClickAction::ShowEntry);
  EXPECT_EQ(show.number, 42);
}

TEST(EntryAccessTextTest, TwoLinksSideBySideStayTwo) {
  const Pane pane("{dk#1#a}{dk#2#b}");
  ASSERT_EQ(pane.access.links.size(), 2u);
  EXPECT_EQ(pane.access.links[0].name, "a");
  EXPECT_EQ(pane.access.links[1].name, "b");
  // Number 2 shows that the second link's position falls in its own tag, not in the neighbour it
  // touches.
  EXPECT_EQ(pane.Press(pane.access.links[1]).number, 2);
}

TEST(EntryAccessTextTest, MalformedTextStaysInside) {
  // Unfinished tags, stray closings, an unknown special character and bytes outside printable
  // ASCII. The links found are not fixed here, but their ranges must be in order and end within
  // the characters.
  for (const char* entry : {"{dk#", "{eb#9", "}}}{", "{dk#1#{dk#2#x", "&zz&", "\x01\x80"}) {
    const Pane pane(entry);
    for (const AccessLink& link : pane.access.links) {
      EXPECT_LE(link.first, link.end) << entry;
      EXPECT_LE(link.end, pane.access.chars.size()) << entry;
    }
  }
  // A layout with fewer records than asked for reads what is there.
  const Pane pane("ab");
  const EntryAccessText cut = BuildEntryAccessText(pane.display.data(), pane.display.size(),
                                                   pane.lines, 50, TextSize::Normal);
  EXPECT_EQ(cut.Utf8(), "ab");
}

}  // namespace
}  // namespace lexvra

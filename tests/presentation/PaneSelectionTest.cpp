// Selecting in the entry pane: the caret under the pointer, and the part of
// the entry's rich text that a selection of the pane's characters copies.
#include "presentation/PaneSelection.h"

#include "presentation/DisplayText.h"
#include "presentation/Layout.h"
#include "presentation/RichText.h"
#include "presentation/RtfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

// An entry as the pane lays it out and the copy dialog reads its rich text.
struct Entry {
  std::string display;
  std::vector<LineRecord> lines;
  EntryAccessText pane;
  RtfDocument model;

  explicit Entry(const std::string& text, int width = 400) : display(ToDisplayText(text, nullptr)) {
    const int count =
        LayoutEntry(display, width, TextSize::Normal, kMaxEntryLines, &lines, nullptr, nullptr);
    pane = BuildEntryAccessText(display.data(), display.size(), lines, std::size_t(count),
                                TextSize::Normal);
    model = ReadRtf(EntryToRichText(text));
  }
  // What copying the pane's characters [first, last) puts on the clipboard
  // as plain text.
  std::string Copied(std::size_t first, std::size_t last) const {
    std::size_t start = 0, end = 0;
    if (!ModelRange(pane, first, last, model, &start, &end)) return "<none>";
    return PlainTextUtf8(Slice(model, start, end));
  }
  // The pane characters of the first `shown` in its text (UTF-8).
  std::pair<std::size_t, std::size_t> Chars(const std::string& shown) const {
    const std::string text = pane.Utf8();
    const std::size_t at = text.find(shown);
    EXPECT_NE(at, std::string::npos) << shown;
    std::size_t first = 0, bytes = 0;
    while (bytes < at) bytes += pane.chars[first++].utf8.size();
    std::size_t last = first;
    while (bytes < at + shown.size()) bytes += pane.chars[last++].utf8.size();
    return {first, last};
  }
};

const char kColour[] =
    "{bfcolour} {cb&qb&qi}\n{cgnoun}{ci#1#the look of a thing}{ci#2#red or blue paint}"
    "{dfsee {dk#6#hue} and tint}";

TEST(PaneSelectionTest, ASelectionCopiesThePartOfTheRichTextThatShowsIt) {
  const Entry entry(kColour);
  const struct {
    const char* selected;  // as the pane shows it
    const char* copied;    // the plain text of the rich text copied
  } cases[] = {
      {"look of a", "look of a"},
      {"colour", "colour"},
      // The pronunciation is copied as shown.
      {"/\xCB\x88\xC9\x99/", "/\xCB\x88\xC9\x99/"},
      // The boxed sense number is the rich text's number and tab.
      {"noun\n1. the look", "noun\n1\tthe look"},
      // The section word is the rich text's heading.
      {"paint\n\nUsage\n see hue", "paint\n\nUSAGE\n\tsee hue"},
      {"and tint", "and tint"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    const auto [first, last] = entry.Chars(c.selected);
    EXPECT_EQ(entry.Copied(first, last), c.copied);
  }
  // Nothing selected, or only white space: nothing to copy.
  EXPECT_EQ(entry.Copied(3, 3), "<none>");
  const auto [space, after] = entry.Chars(" ");
  EXPECT_EQ(entry.Copied(space, after), "<none>");
}

// Characters the rich text lacks and the pane has (and the other way round)
// do not shift the rest: a selection late in a long entry still copies its
// own words.
TEST(PaneSelectionTest, StaysAlignedThroughALongEntry) {
  std::string text = "{bfword} {cb&qb&qi}\n{cgnoun}";
  for (int sense = 1; sense <= 30; ++sense)
    text += "{ci#" + std::to_string(sense) + "#sense number " + std::to_string(sense) + " here}";
  text += "{ahfrom the end, last of all}";
  const Entry entry(text, 250);
  for (const char* words : {"sense number 29 here", "last of all", "number 2 here"}) {
    const auto [first, last] = entry.Chars(words);
    EXPECT_EQ(entry.Copied(first, last), words);
  }
}

TEST(PaneSelectionTest, TheCaretIsBetweenTheCharactersNearestThePointer) {
  const Entry entry("{bfab}\n{cgcd}");
  // "ab", a line break, "cd" on the next line.
  ASSERT_EQ(entry.pane.Utf8(), "ab\ncd");
  const AccessChar& a = entry.pane.chars[0];
  const AccessChar& b = entry.pane.chars[1];
  EXPECT_EQ(CaretAt(entry.pane, 0, 0), 0u);
  EXPECT_EQ(CaretAt(entry.pane, 0, a.x + a.width / 2 - 1), 0u);
  EXPECT_EQ(CaretAt(entry.pane, 0, a.x + a.width / 2 + 1), 1u);
  EXPECT_EQ(CaretAt(entry.pane, 0, b.x + b.width), 2u);  // right of the line: before its break
  EXPECT_EQ(CaretAt(entry.pane, 0, 5000), 2u);
  EXPECT_EQ(CaretAt(entry.pane, 1, 0), 3u);
  EXPECT_EQ(CaretAt(entry.pane, 1, 5000), 5u);
  EXPECT_EQ(CaretAt(entry.pane, -3, 50), 0u);
  EXPECT_EQ(CaretAt(entry.pane, 9, 50), 5u);
  EXPECT_EQ(SelectedText(entry.pane, 1, 4), "b\nc");
}

}  // namespace
}  // namespace lexvra

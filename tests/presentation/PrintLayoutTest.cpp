// The rules of printing an entry: its document name, the page foot, which
// paragraphs of the rich text are section headings, and which headings a
// page's foot must give to the next page.
#include "presentation/PrintLayout.h"

#include "presentation/RichText.h"
#include "presentation/RtfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

TEST(PrintLayoutTest, TheDocumentIsNamedAfterTheHeadword) {
  const struct {
    const char* headword;
    const char* name;
  } cases[] = {
      {"colour", "colour"},       {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"St. Louis", "St. Louis"},  // the dialog keeps a dot followed by a space
      {"a.m.", "a.m..pdf"},        // it would cut ".m." off: ".pdf" goes instead
      {"AC/DC", "AC-DC"},          // no folder in a file name
      {"tab\there", "tab-here"},  {"", "LEXVR"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintDocumentName(c.headword), c.name) << c.headword;
  EXPECT_EQ(PageFooter(2, 5), "page 2 of 5");
}

TEST(PrintLayoutTest, SectionHeadingsAreTheRichTextsSmallCapitals) {
  const RtfDocument doc = ReadRtf(EntryToRichText(
      "{bfpound}{ba1}\n{cgnoun}{ci#1#a unit of weight}{dfsaid of weight}{afpounder noun}"));
  std::vector<std::string> headings;
  for (const RtfParagraph& p : doc.paragraphs) {
    if (IsSectionHeading(p)) headings.push_back(ToUtf8(p.runs.front().text));
  }
  // Not the headword with its small raised number, not a sense; the usage
  // heading alone and the derivatives heading with its text on its line.
  EXPECT_EQ(headings, (std::vector<std::string>{"USAGE", "DERIVATIVES"}));
}

TEST(PrintLayoutTest, AHeadingAtAPagesFootMoves) {
  using L = std::vector<PrintedLine>;
  using M = std::vector<std::size_t>;
  const struct {
    const char* name;
    L lines;
    M moved;
  } cases[] = {
      {"heading last on its page", {{0, false}, {0, true}, {1, false}}, {1}},
      {"heading within a page", {{0, false}, {0, true}, {0, false}, {1, false}}, {}},
      {"heading at a page's top", {{0, false}, {1, true}, {1, false}}, {}},
      {"heading ending the text", {{0, false}, {0, true}}, {}},
      {"two pages' feet", {{0, true}, {1, false}, {1, true}, {2, false}}, {0, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(HeadingsAtPageFoot(c.lines), c.moved) << c.name;
}

}  // namespace
}  // namespace lexvra

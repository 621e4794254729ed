/*
 * Checks where LayoutEntry breaks display text into lines and what state each line record carries.
 * Lay runs the layout and gathers the records, the first hit line and the messages into a Laid,
 * which the tests compare with offsets worked out from known glyph widths. A record holds the
 * start offset, the indent and the tags open at that point, so a line can be drawn or clicked
 * without reading the text before it. The last test feeds random text through both LayoutEntry and
 * LineWalker and requires them to agree.
 */
#include "presentation/DisplayText.h"
#include "presentation/Layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace lexvra {
namespace {

// Regular, normal size: a 8, space 4, hyphen 5, r 5, y 8, x 8.
constexpr TextSize kNormal = TextSize::Normal;

// The vector has count + 1 records; the extra one gives the offset where the last line ends.
struct Laid {
  int count = 0;
  std::vector<LineRecord> lines;
  // Preset to -1 because LayoutEntry leaves it alone when the text has no hit.
  int firstHit = -1;
  std::vector<std::string> messages;

  // Includes the end record, whereas Indents stops at count, since the end record is not a line.
  std::vector<uint32_t> Starts() const {
    std::vector<uint32_t> s;
    for (const LineRecord& r : lines) s.push_back(r.start);
    return s;
  }
  std::vector<int> Indents() const {
    std::vector<int> s;
    for (int k = 0; k < count; ++k) s.push_back(lines[k].indent);
    return s;
  }
};

// The default width of 160 holds exactly 20 regular letters a of 8 pixels.
Laid Lay(const std::string& display, int width = 160, int maxLines = kMaxEntryLines,
         TextSize size = kNormal) {
  DiagnosticList diagnostics;
  Laid laid;
  laid.count =
      LayoutEntry(display, width, size, maxLines, &laid.lines, &laid.firstHit, &diagnostics);
  laid.messages = diagnostics.messages();
  return laid;
}

std::string As(int n) {
  return std::string(n, 'a');
}

struct BreakCase {
  const char* name;
  std::string display;
  int width;
  std::vector<uint32_t> starts;  // every record, the last one the end
  std::vector<int> indents;
};

TEST(LayoutEntry, LineBreaking) {
  const BreakCase cases[] = {
      {"exact fit does not break", As(20), 160, {0, 20}, {0}},
      {"one pixel over breaks before the glyph", As(21), 160, {0, 20, 21}, {0, 24}},
      {"an overflowing space stays on its line", As(20) + " bb", 160, {0, 21, 23}, {0, 24}},
      {"a long word is cut and continues at 24", As(45), 160, {0, 20, 37, 45}, {0, 24, 24}},
      {"breaks after the last space", "aaaa aaaa " + As(12), 160, {0, 10, 22}, {0, 24}},
      {"a hyphen offers a break", As(16) + " x-ray", 160, {0, 19, 22}, {0, 24}},
      {"a special dash never does", As(16) + " x&ciray", 160, {0, 17, 24}, {0, 24}},
      {"a forced break starts at 0", As(30) + "\nb", 160, {0, 20, 31, 32}, {0, 24, 0}},
      {"narrow panes lay out at 150", As(19), 40, {0, 18, 19}, {0, 24}},
      {"empty line between two breaks", "a\n\nb", 160, {0, 2, 3, 4}, {0, 0, 0}},
      {"empty text", "", 160, {0, 0}, {0}},
      {"paragraph indent counts 24", "^p997" + As(17), 160, {0, 22}, {0}},
      {"paragraph indent and one more glyph", "^p997" + As(18), 160, {0, 22, 23}, {0, 24}},
      {"tags and numbers take no width", "{ac#12#" + As(20) + "}", 160, {0, 28}, {0}},
      {"tab sets the position", "^t100" + As(7), 160, {0, 12}, {0}},
      {"tab then overflow", "^t100" + As(8), 160, {0, 12, 13}, {0, 24}},
  };
  // For 45 letters the first line takes 20 (160 pixels). A continuation starts at 24 and takes 17
  // more (24 + 136 = 160), which gives the starts 0, 20 and 37. In the x-ray case the y would
  // reach 128 + 4 + 8 + 5 + 5 + 8 + 8 = 166, so the line goes back to just after the hyphen,
  // offset 19.
  for (const BreakCase& c : cases) {
    const Laid laid = Lay(c.display, c.width);
    EXPECT_EQ(laid.Starts(), c.starts) << c.name;
    EXPECT_EQ(laid.Indents(), c.indents) << c.name;
    EXPECT_EQ(laid.count + 1, static_cast<int>(laid.lines.size())) << c.name;
    EXPECT_TRUE(laid.messages.empty()) << c.name;
  }
}

// The third display measures 8 * 9 + 11 * 8 = 160, an exact fit. Were bold still on after the
// closing, 19 * 9 = 171 would need a second line.
TEST(LayoutEntry, BoldContentIsMeasuredInBold) {
  // Bold a is 9 pixels: 17 of them fit in 160, 18 do not.
  EXPECT_EQ(Lay("{aa" + As(17) + "}").count, 1);
  EXPECT_EQ(Lay("{aa" + As(18) + "}").count, 2);
  // After the closing the text is regular again.
  EXPECT_EQ(Lay("{aa" + As(8) + "}" + As(11)).count, 1);
}

TEST(LayoutEntry, BreakRestoresTheFontOfTheBreakOpportunity) {
  // "aaaa {aa bbbb..." breaks after the space; the carried-over opening is
  // measured again, so the second line starts in regular and turns bold.
  const Laid laid = Lay("aaaa {aa" + As(20) + "}");
  ASSERT_EQ(laid.count, 3);
  EXPECT_EQ(laid.lines[1].start, 5u);
  // The overflow is met inside the tag, but the break lies before its opening, so the record must
  // not count the tag as open.
  EXPECT_EQ(laid.lines[1].depth, 0);
  EXPECT_EQ(laid.lines[2].start, 5u + 3 + 15);  // 24 + 15 * 9 = 159
}

// Inside a phrase sense the continuation indent is 48 (tab) + 24 (box) = 72, which puts wrapped
// text under the text of the first line. The walk below follows k through the sense, the text
// after it and the line after the forced break.
TEST(LayoutEntry, PhraseSenseContinuationIndent) {
  const std::string words = "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa";
  const std::string display =
      ToDisplayText("{ca}{ci#1#" + words + "} " + words + "\n" + words, nullptr);
  const Laid laid = Lay(display, 200);
  // The sense's first line starts with the tab to 48 and the sense box.
  int k = 0;
  while (k < laid.count && laid.lines[k].start != display.find("^t048")) ++k;
  // The search stops at the line count, so a missing tab fails here instead of reading past the
  // records.
  ASSERT_LT(k, laid.count);
  EXPECT_EQ(laid.lines[k].indent, 0);
  EXPECT_EQ(display.substr(laid.lines[k].start, 12), "^t048{ci^p56");
  // Its continuation lines start at 72 until the sense closes ...
  const uint32_t close = static_cast<uint32_t>(display.find('}', laid.lines[k].start));
  ++k;
  int at72 = 0;
  for (; laid.lines[k].start < close; ++k, ++at72) EXPECT_EQ(laid.lines[k].indent, 72) << k;
  // Without this the loop above would pass even if it had checked no line.
  EXPECT_GE(at72, 2);
  // ... then continuation lines return to 24; the forced break starts at 0.
  const uint32_t forced = static_cast<uint32_t>(display.rfind('\n')) + 1;
  int at24 = 0;
  for (; laid.lines[k].start < forced; ++k, ++at24) EXPECT_EQ(laid.lines[k].indent, 24) << k;
  EXPECT_GE(at24, 1);
  EXPECT_EQ(laid.lines[k].indent, 0);
  // The text after the forced break wraps as well, and its continuation takes 24, not the 72 of
  // the closed sense.
  EXPECT_EQ(laid.lines[k + 1].indent, 24);
}

TEST(LayoutEntry, SenseOutsideThePhrasePartContinuesAt24) {
  const std::string display = ToDisplayText("{ci#1#" + As(40) + "}", nullptr);
  const Laid laid = Lay(display);
  ASSERT_EQ(laid.count, 4);  // the sense starts on line 1
  EXPECT_EQ(laid.lines[2].indent, 24);
  EXPECT_EQ(laid.lines[3].indent, 24);
}

TEST(LayoutEntry, FirstHitLine) {
  // The second hit on the line changes nothing; only the first one counts.
  EXPECT_EQ(Lay("one\ntwo\nthr<ee> <x>").firstHit, 2);
  EXPECT_EQ(Lay("no hits here").firstHit, -1);  // left as preset
  // A hit carried to the next line by a break is reported on that line.
  EXPECT_EQ(Lay(As(16) + " <aaaaaa>").firstHit, 1);
}

TEST(LayoutEntry, LineCap) {
  const Laid capped = Lay(std::string(10000, '\n') + "end");
  EXPECT_EQ(capped.count, kMaxEntryLines);
  ASSERT_EQ(capped.lines.size(), static_cast<std::size_t>(kMaxEntryLines) + 1);
  // Each line here takes one byte, so the end record equals the number of lines kept.
  EXPECT_EQ(capped.lines.back().start, static_cast<uint32_t>(kMaxEntryLines));

  const Laid three = Lay("a\nb\nc\nd\ne", 160, 3);
  EXPECT_EQ(three.count, 3);
  // The end record is 6, where the fourth line would start, and not 9, the end of the text.
  EXPECT_EQ(three.Starts(), (std::vector<uint32_t>{0, 2, 4, 6}));
}

TEST(LayoutEntry, TagStacksAtLineStarts) {
  const Laid laid = Lay("{aa{ak" + As(30) + "}}\n{dk}b");
  ASSERT_EQ(laid.count, 3);
  EXPECT_EQ(laid.lines[1].depth, 2);
  EXPECT_EQ(laid.lines[1].tags[0], 0);
  EXPECT_EQ(laid.lines[1].tags[1], 10);
  EXPECT_EQ(laid.lines[2].depth, 0);
}

struct DiagnosticCase {
  const char* name;
  std::string display;
  std::vector<std::string> messages;
};

// The tagx messages come only at a forced break, which is why the same unmatched closing is silent
// when the line merely wraps. One closing too many raises no fx message; the second one does.
TEST(LayoutEntry, Diagnostics) {
  std::string eleven, eight;
  for (int k = 0; k < 11; ++k) eleven += "{aa";
  for (int k = 0; k < 8; ++k) eight += "{ab";
  const DiagnosticCase cases[] = {
      {"fx too small", "a}}b", {"fx too small"}},
      {"fx too big", eleven + "x", {"fx too big"}},
      {"tagx > 7", eight + "x\ny", {"tagx > 7"}},
      {"tagx < 0", "a}\nb", {"tagx < 0"}},
      {"no tagx < 0 at a wrapped break", "}" + As(30), {}},
      {"bad caret code", "a^xb", {"Bad ^p value"}},
      {"picture code without digits", "a^pxb", {"Bad ^p value"}},
      {"^p99 without its third digit", "a^p99b", {"Bad ^p value"}},
  };
  for (const DiagnosticCase& c : cases) {
    EXPECT_EQ(Lay(c.display).messages, c.messages) << c.name;
  }
}

TEST(LayoutEntry, DeepNestingKeepsEightSlotsAndCounts) {
  std::string open;
  for (int k = 0; k < 9; ++k) open += "{a" + std::string(1, char('a' + k));
  const Laid laid = Lay(open + "x\ny");
  ASSERT_EQ(laid.count, 2);
  // The depth goes on counting past the eight stored tags, so it must not be used unchecked as a
  // bound for tags.
  EXPECT_EQ(laid.lines[1].depth, 9);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(laid.lines[1].tags[k], k);
}

// Random well-formed DisplayText: every line that layout makes is drawn
// within the width, and every element drawn lies where the click walk finds
// it: layout, drawing and click mapping agree.
std::string RandomDisplay(std::mt19937& rng) {
  static const char* const kPieces[] = {
      "word", "a", "mmmm", "WWW",  "x-ray", "&ci", "&hb", "&qi",  "-",    " ",
      " ",    " ", "  ",   "#12#", "<",     ">",   "\n",  "0123", "i.i,", "&ac&ac",
  };
  static const char* const kTags[] = {"{aa", "{ak", "{dk", "{ea", "{bp", "{cb"};
  std::string s;
  int depth = 0;
  const int n = std::uniform_int_distribution<int>(0, 120)(rng);
  for (int k = 0; k < n; ++k) {
    // Of 30 values, 20 add a piece and 5 open a tag while fewer than 6 are open. The rest close a
    // tag if there is one. Staying at 6 keeps the text clear of the nesting messages, which the
    // test requires to be absent.
    const int r = std::uniform_int_distribution<int>(0, 29)(rng);
    if (r < 20) {
      s += kPieces[r];
    } else if (r < 25 && depth < 6) {
      s += kTags[r - 20];
      ++depth;
    } else if (depth > 0) {
      s += "}";
      --depth;
    }
  }
  while (depth-- > 0) s += "}";
  return s;
}

TEST(LayoutEntry, AgreesWithTheLineWalker) {
  // The fixed seed repeats the same texts on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937 rng(20240601);
  for (int round = 0; round < 400; ++round) {
    const std::string display = RandomDisplay(rng);
    const int width = std::uniform_int_distribution<int>(100, 400)(rng);
    const TextSize size = round % 2 ? TextSize::Large : TextSize::Normal;
    DiagnosticList diagnostics;
    std::vector<LineRecord> lines;
    const int count =
        LayoutEntry(display, width, size, kMaxEntryLines, &lines, nullptr, &diagnostics);
    ASSERT_TRUE(diagnostics.empty()) << display;
    // Widths from 100 up are drawn, but layout raises narrow ones to kMinLayoutWidth, and the
    // limit has to follow.
    const int usable = std::max(width, kMinLayoutWidth);
    for (int line = 0; line < count; ++line) {
      ASSERT_LE(lines[line].start, lines[line + 1].start);
      LineWalker walker(display.data(), display.size(), lines, line, size);
      WalkStep step;
      while (walker.Next(&step)) {
        // Spaces may run past the width; so may a hyphen, which is its own
        // break opportunity and stays on the line it ends.
        if (step.element.kind != ElementKind::Glyph || step.element.value == ' ' ||
            step.element.value == '-') {
          continue;
        }
        // The walker's x includes the left margin, while the layout width does not.
        ASSERT_LE(step.x + step.width - kLeftMargin, usable)
            << "line " << line << " of \"" << display << "\" at width " << width;
      }
    }
    // The last record must reach the end of the text, so no byte was dropped.
    EXPECT_EQ(lines[count].start, display.size());
  }
}

}  // namespace
}  // namespace lexvra

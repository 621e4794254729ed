// The entry-markup token reader: how text is cut into openings, closings,
// special characters and plain bytes, tag numbers, and the tag stack.
#include "format/MarkupReader.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra {
namespace {

// The text cut into tokens, written as: O<tag> opening, C closing,
// S<row> special character, B<byte> plain byte.
std::string Tokens(const std::string& text) {
  // Each token must end beyond its start, since the loop goes on from that end, and must not pass
  // the end of the text.
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const MarkupToken t = ReadMarkupToken(text.data(), at, text.size());
    EXPECT_GT(t.end, at);
    EXPECT_LE(t.end, text.size());
    switch (t.kind) {
      case MarkupKind::Opening:
        out += "O" + std::to_string(t.tag) + " ";
        break;
      case MarkupKind::Closing:
        out += "C ";
        break;
      case MarkupKind::Special:
        out += "S" + std::to_string(t.row) + " ";
        break;
      case MarkupKind::Byte:
        out += "B";
        // A NUL is written as '0' so that the expected strings stay readable.
        out += text[at] == '\0' ? '0' : text[at];
        out += " ";
        break;
    }
    at = t.end;
  }
  return out;
}

// An opening takes its brace and two letters even if they name no tag, giving 255. An ampersand
// whose letters name no row is different: it alone becomes a plain byte, and the letters are read
// again as bytes of their own. Texts with a NUL pass their length, as the string would otherwise
// end there.
TEST(ReadMarkupToken, CutsTextIntoTokens) {
  const struct {
    const char* name;
    std::string text;
    std::string tokens;
  } cases[] = {
      {"opening and closing", "{cix}", "O40 Bx C "},
      {"letters that name no tag", "{zz}", "O255 C "},
      {"tag number above 65", "{epx", "O255 Bx "},
      {"special character", "&aa&lm", "S0 S188 "},
      {"letters that name no row are plain", "&zz", "B& Bz Bz "},
      {"opening cut off by the end", "a{c", "Ba B{ Bc "},
      {"brace alone at the end", "{", "B{ "},
      {"opening cut off by a NUL", std::string("{c\0d", 4), "B{ Bc B0 Bd "},
      {"code cut off by the end", "x&a", "Bx B& Ba "},
      {"code cut off by a NUL", std::string("&a\0", 3), "B& Ba B0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.name;
}

// An unknown opening still hands over its two letters, so a caller can tell which one it met.
TEST(ReadMarkupToken, OpeningKeepsItsLetters) {
  const std::string text = "{x1";
  const MarkupToken t = ReadMarkupToken(text.data(), 0, text.size());
  EXPECT_EQ(t.kind, MarkupKind::Opening);
  EXPECT_EQ(t.tag, kUnknownTag);
  EXPECT_EQ(t.first, 'x');
  EXPECT_EQ(t.second, '1');
}

// "close" is the position of the closing hash and "after" the first position beyond it, so for
// "#12#x" they are 3 and 4. Without a closing hash both are the end of the text. If the text does
// not begin with a hash, "after" stays at the start and nothing is consumed.
TEST(ReadTagNumber, SpansToTheClosingHash) {
  const struct {
    std::string text;
    bool present;
    std::size_t close, after;
  } cases[] = {
      {"#12#x", true, 3, 4},
      {"#12", true, 3, 3},  // no closing "#": the number runs to the end
      {"##", true, 1, 2},
      {"x#1#", false, 0, 0},
  };
  for (const auto& c : cases) {
    const TagNumber n = ReadTagNumber(c.text.data(), 0, c.text.size());
    EXPECT_EQ(n.present, c.present) << c.text;
    EXPECT_EQ(n.after, c.after) << c.text;
    // The digits and the closing position are compared only when a number is present.
    if (c.present) {
      EXPECT_EQ(n.digits, 1u) << c.text;
      EXPECT_EQ(n.close, c.close) << c.text;
    }
  }
  EXPECT_FALSE(ReadTagNumber("", 0, 0).present);
}

// A closing with nothing open returns the tag last opened at depth 0 and sets the flag, or -1 if
// there has been none. Here 7 is outermost first; once it is closed, 3 opens at depth 0 and takes
// its place, so the stray closing gives 3 and the depth stays 0.
TEST(TagStack, StrayClosingRepeatsTheOutermostTagOpenedLast) {
  TagStack tags;
  bool stray = false;
  EXPECT_EQ(tags.Close(&stray), -1);  // nothing ever opened
  EXPECT_TRUE(stray);
  tags.Open(7);
  tags.Open(9);
  EXPECT_EQ(tags.Depth(), 2u);
  EXPECT_EQ(tags.Close(&stray), 9);
  EXPECT_FALSE(stray);
  EXPECT_EQ(tags.Close(&stray), 7);
  tags.Open(3);  // the outermost tag opened most recently now
  EXPECT_EQ(tags.Close(&stray), 3);
  EXPECT_EQ(tags.Close(&stray), 3);
  EXPECT_TRUE(stray);
  EXPECT_EQ(tags.Depth(), 0u);
}

// Turning a number into its opening and back must give the same number for each tag, which also
// means that no two tags share their letters. The size is asserted first because the lines after
// it index the string.
TEST(Tags, NumbersAndOpeningsAgree) {
  for (int tag = 0; tag < kTagCount; ++tag) {
    const std::string opening = TagOpening(tag);
    ASSERT_EQ(opening.size(), 3u);
    EXPECT_EQ(opening[0], '{');
    EXPECT_EQ(TagNumberOf(opening[1], opening[2]), tag) << opening;
  }
  // The round trip would still pass if the tags were renumbered, so two constants are tied to
  // their letters here.
  EXPECT_EQ(TagOpening(kTagSense), "{ci");
  EXPECT_EQ(TagOpening(kTagSoundedBold), "{eb");
  EXPECT_EQ(TagNumberOf('a', 'q'), kUnknownTag);
}

}  // namespace
}  // namespace lexvra

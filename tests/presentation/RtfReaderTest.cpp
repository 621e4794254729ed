// The rich-text reader and writer: what a snippet reads as, that hostile
// input reads safely, that every sample entry's export reads back with its
// text and formatting, and that a document (or a part of it) written back
// reads as the same document.
#include "format/CharacterTable.h"
#include "format/Codepage.h"
#include "format/MarkupReader.h"
#include "presentation/MarkupTables.h"
#include "presentation/RichText.h"
#include "presentation/RtfCharsets.h"
#include "presentation/RtfReader.h"
#include "presentation/RtfWriter.h"
#include "tests/TestFiles.h"
#include "tools/compiler/SourceFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace lexvra {
namespace {

// A compact picture of a document: one line per paragraph,
// "<fi li ri|tabs>" then each run as "[flags]text".
std::string Describe(const RtfDocument& doc) {
  std::string out;
  for (const RtfParagraph& p : doc.paragraphs) {
    out += "<" + std::to_string(p.firstIndent) + " " + std::to_string(p.leftIndent);
    if (p.rightIndent != 0) out += " " + std::to_string(p.rightIndent);
    out += "|";
    for (std::size_t i = 0; i < p.tabs.size(); ++i) {
      out += (i ? "," : "") + std::to_string(p.tabs[i]);
    }
    out += ">";
    for (const RtfRun& r : p.runs) {
      std::string flags;
      auto add = [&flags](const std::string& f) { flags += (flags.empty() ? "" : " ") + f; };
      if (r.bold) add("b");
      if (r.italic) add("i");
      if (r.underline) add("u");
      if (r.hasColour) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", r.colour.r, r.colour.g, r.colour.b);
        add(hex);
      }
      if (r.halfPoints != 24) add("fs" + std::to_string(r.halfPoints));
      if (r.raise != 0) add("up" + std::to_string(r.raise));
      if (!r.font.empty() && r.font != "Arial") add("font=" + r.font);
      if (!r.link.empty()) add("link=" + ToUtf8(r.link));
      out += "[" + flags + "]" + ToUtf8(r.text);
    }
    out += "\n";
  }
  return out;
}

std::string Export(const std::string& body) {
  return std::string(kRichTextHeader) + body + kRichTextEnd;
}

struct Case {
  const char* name;
  std::string rtf;
  std::string expected;
};

TEST(ReadRtf, Snippets) {
  const Case cases[] = {
      {"plain paragraph of the export", Export("{\\b run} fast"),
       "<-300 300|300>[b fs20]run[fs20] fast\n"},
      {"a sense repeats the indent and adds a tab stop",
       Export("{\\b run}\\par\\fi-300\\li300\\tx30{\\b 1\\tab}move fast"),
       "<-300 300|300>[b fs20]run\n<-300 300|30,300>[b fs20]1\t[fs20]move fast\n"},
      {"section heading paragraphs",
       Export("x\\par\\par\\fi-300\\li300\\tx300{\\fs16 USAGE}\\par\\tab it"),
       "<-300 300|300>[fs20]x\n<-300 300|300>\n<-300 300|300>[fs16]USAGE\n<-300 "
       "300|300>[fs20]\tit\n"},
      {"colours of the table, and colour 0 is automatic",
       Export("{\\cf1 a}{\\cf2 b}{\\cf1\\b c}{\\cf0 d}"),
       "<-300 300|300>[#0000a0 fs20]a[#a00000 fs20]b[b #0000a0 fs20]c[fs20]d\n"},
      {"raised and smaller", Export("{\\fs16\\up4\\ulnone 2}"), "<-300 300|300>[fs16 up4]2\n"},
      {"Symbol font bytes become Greek and signs",
       Export("{\\f1\\fs20\\'43}{\\f1\\fs20\\'61}{\\f1\\fs20\\'d6}"),
       "<-300 300|300>[fs20]\u03A7\u03B1\u221A\n"},
      {"Wingdings arrow and square", Export("{\\f2\\fs16 \xD8}{\\f2\\fs16 n}\\tab x"),
       "<-300 300|300>[fs16]\u27A2\u25A0[fs20]\tx\n"},
      {"code page 1252 escapes and raw bytes", Export("\\'a3\\'80\\'5c\\'7b\xE9"),
       "<-300 300|300>[fs20]\u00A3\u20AC\\{\u00E9\n"},
      {"nested groups restore the outer state", "{\\rtf1 {\\b a{\\i b\\b0 c}d}e}",
       "<0 0|>[b]a[b i]b[i]c[b]d[]e\n"},
      {"escaped braces and backslash", "{\\rtf1 \\{a\\}\\\\}", "<0 0|>[]{a}\\\n"},
      {"unicode with its stand-in skipped", "{\\rtf1 \\u233?t\\uc0\\u945 x\\uc2\\u8364\\'80\\'80y}",
       "<0 0|>[]\u00E9t\u03B1x\u20ACy\n"},
      {"unicode in the Symbol font's private range",
       "{\\rtf1{\\fonttbl{\\f3\\fcharset2 Symbol;}}{\\f3\\u-3999?}}", "<0 0|>[]\u03B1\n"},
      {"surrogate pair, and a lone surrogate", "{\\rtf1 \\u-10179?\\u-8704?z\\u-10000?x}",
       "<0 0|>[]\U0001F600z\uFFFDx\n"},
      {"line break, tab and the quote words", "{\\rtf1 a\\line b\\tab\\lquote c\\rquote\\emdash}",
       "<0 0|>[]a\u2028b\t\u2018c\u2019\u2014\n"},
      {"\\pard resets the paragraph, \\plain the characters",
       "{\\rtf1 \\fi-300\\li300\\tx50\\b a\\par\\pard\\plain b\\par}",
       "<-300 300|50>[b]a\n<0 0|>[]b\n"},
      {"destinations that are not text are skipped",
       "{\\rtf1{\\*\\generator Writer 1;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\x "
       "y}a}",
       "<0 0|>[]a\n"},
      {"web addresses are links, without trailing punctuation",
       "{\\rtf1 see www.example.org/a. or (https://x.y/z), not awww.b nor http://}",
       "<0 0|>[]see [link=www.example.org/a]www.example.org/a[]. or "
       "([link=https://x.y/z]https://x.y/"
       "z[]), not awww.b nor http://\n"},
      {"a link across formatting", "{\\rtf1 {\\b www.}x.org y}",
       "<0 0|>[b link=www.x.org]www.[link=www.x.org]x.org[] y\n"},
      {"control characters never reach the text", "{\\rtf1 a\\u10?\\'0d\\u8233?\\u0?\\'00b}",
       "<0 0|>[]ab\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ReadRtf(c.rtf)), c.expected) << c.name;
  }
}

// Input that is not what the export writes: read without reading outside
// it, and with the text that can be recovered.
TEST(ReadRtf, HostileInput) {
  std::string deep = "{" + std::string(100000, '{') + "x" + std::string(100000, '}') + "y}";
  std::string longWord = "{\\rtf1 \\" + std::string(5000, 'a') + "1 z}";
  std::string manyFonts = "{\\rtf1{\\fonttbl";
  for (int i = 0; i < 1000; ++i) manyFonts += "{\\f" + std::to_string(i) + "\\fcharset2 Symbol;}";
  manyFonts += "}{\\f999 a}{\\f1 a}}";
  std::string manyColours = "{\\rtf1{\\colortbl ;";
  for (int i = 0; i < 1000; ++i) manyColours += "\\red1\\green2\\blue3;";
  manyColours += "}{\\cf999 a}{\\cf255 b}}";
  const Case cases[] = {
      {"empty", "", ""},
      {"unclosed groups", "{\\rtf1 {\\b a", "<0 0|>[b]a\n"},
      {"text after the document's group", "{\\rtf1 a}}}b", "<0 0|>[]a\n"},
      {"stray braces without a document group", "a}b{c", "<0 0|>[]abc\n"},
      {"nesting far past the depth limit", deep, "<0 0|>[]xy\n"},
      {"giant numbers", "{\\rtf1 \\fs99999999999999999999 a\\fi-99999999999\\u99999999999?b\\par}",
       "<-31680 0|>[fs400]a\uFFFDb\n"},
      {"giant skip count", "{\\rtf1 \\uc99999 \\u233 abcdefghijkl}", "<0 0|>[]\u00E9ijkl\n"},
      {"cut off inside an escape", "{\\rtf1 a\\'4", "<0 0|>[]a\n"},
      {"cut off after a backslash", "{\\rtf1 a\\", "<0 0|>[]a\n"},
      {"bad hex escape", "{\\rtf1 a\\'zzb}", "<0 0|>[]azzb\n"},
      {"a very long control word", longWord, "<0 0|>[]z\n"},
      {"a thousand fonts: the first ones hold", manyFonts, "<0 0|>[]a\u03B1\n"},
      {"a thousand colours", manyColours, "<0 0|>[]a[#010203]b\n"},
      {"a font table left open", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Sym", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ReadRtf(c.rtf)), c.expected) << c.name;
  }
}

// The Unicode form that the reader gives a special character, where its
// Symbol-font glyph only resembles what the entry pane draws.
const char* LookalikeFor(const std::string& code) {
  static const std::pair<const char*, const char*> kLookalikes[] = {
      {"&fe", "\u222A"},  // a small raised union sign drawn as a breve
      {"&ho", "\u03B3"},  // Greek gamma for the Latin gamma
      {"&jf", "\u2320"},  // top half of the integral sign for the long s
      {"&on", "\u2234"},  // "therefore" for the asterism
      {"&pe", "\u221A"},  // the radical sign for the tick
      {"&ph", "\u2229"},  // the intersection sign for the arc
      {"&pk", "\u2227"},  // logical "and" for the angle
  };
  for (const auto& [c, u] : kLookalikes) {
    if (code == c) return u;
  }
  return nullptr;
}

std::u16string FromUtf8(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    uint32_t c = b;
    int more = 0;
    if (b >= 0xF0) {
      c = b & 0x07, more = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0F, more = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1F, more = 1;
    }
    for (int k = 1; k <= more && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3F);
    i += 1 + more;
    if (c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// What the export's form of a special character shows. Symbol-font
// characters must read as the character the entry pane draws (or its
// lookalike); the other forms are plain letters and code-page escapes, many
// of them a plain letter for a letter code page 1252 lacks.
std::u16string SpecialCharText(const SpecialChar& row) {
  const std::string rich = row.richText;
  if (rich.find("\\f1") != std::string::npos) {
    const char* lookalike = LookalikeFor(row.code);
    return FromUtf8(lookalike ? lookalike : row.shows);
  }
  std::u16string out;
  for (std::size_t i = 0; i < rich.size();) {
    if (rich.compare(i, 2, "\\'") == 0 && i + 4 <= rich.size()) {
      out.push_back(static_cast<char16_t>(
          Cp1252ToCodepoint(static_cast<uint8_t>(std::stoi(rich.substr(i + 2, 2), nullptr, 16)))));
      i += 4;
    } else if (rich[i] == '\\') {  // a control word and its delimiting space
      ++i;
      while (i < rich.size() && rich[i] != ' ' && rich[i] != '\\' && rich[i] != '}') ++i;
      if (i < rich.size() && rich[i] == ' ') ++i;
    } else if (rich[i] == '{' || rich[i] == '}') {
      ++i;
    } else {
      out.push_back(static_cast<unsigned char>(rich[i++]));
    }
  }
  return out;
}

struct ExpectedChar {
  char16_t c;
  bool bold;
  int colour;  // 0 automatic, 1 blue, 2 red
};

bool HasWord(const char* rich, const char* word) {
  const std::string s(rich), w(word);
  for (std::size_t at = s.find(w); at != std::string::npos; at = s.find(w, at + 1)) {
    const std::size_t after = at + w.size();
    if (after >= s.size() || !((s[after] >= 'a' && s[after] <= 'z'))) return true;
  }
  return false;
}

// The characters of an entry that its rich text shows, each with the bold
// and colour that its enclosing tags give it, read from the entry markup
// with the tag table's rich-text strings seen only as "does it turn on bold,
// which colour does it set".
std::vector<ExpectedChar> ExpectedText(const std::string& entry) {
  std::vector<ExpectedChar> out;
  std::vector<int> open;
  int pronunciation = 0;
  for (std::size_t i = 0; i < entry.size();) {
    const MarkupToken t = ReadMarkupToken(entry.data(), i, entry.size());
    i = t.end;
    if (t.kind == MarkupKind::Opening) {
      open.push_back(t.tag);
      i = ReadTagNumber(entry.data(), i, entry.size()).after;
      if (t.tag == kTagPronunciation) ++pronunciation;
      continue;
    }
    if (t.kind == MarkupKind::Closing) {
      if (!open.empty()) {
        if (open.back() == kTagPronunciation) --pronunciation;
        open.pop_back();
      }
      continue;
    }
    if (pronunciation > 0) continue;
    bool bold = false;
    int colour = 0;
    for (const int tag : open) {
      const TagStyle& style = TagStyleAt(tag);
      if (style.richOpen[0] != '{') continue;  // no group: no formatting
      if (HasWord(style.richOpen, "\\b")) bold = true;
      if (HasWord(style.richOpen, "\\cf1")) colour = 1;
      if (HasWord(style.richOpen, "\\cf2")) colour = 2;
      if (HasWord(style.richOpen, "\\cf0")) colour = 0;
    }
    if (t.kind == MarkupKind::Special) {
      const SpecialChar& row = SpecialCharAt(t.row);
      if (row.kind == kKindPhonetic) continue;
      for (char16_t c : SpecialCharText(row)) out.push_back({c, bold, colour});
      continue;
    }
    const char c = entry[t.offset];
    if (c == '\n') continue;  // a paragraph break
    out.push_back(
        {static_cast<char16_t>(Cp1252ToCodepoint(static_cast<uint8_t>(c))), bold, colour});
  }
  return out;
}

DictSource SampleSource() {
  const std::string bytes =
      test::ReadFile(std::string(LEXVRA_SOURCE_DIR) + "/sample/lexvra-sample.src");
  DictSource source;
  const Status status = ParseSource(bytes.data(), bytes.size(), &source);
  EXPECT_TRUE(status.ok()) << status.message();
  return source;
}

// Every sample entry's export reads back with each of the entry's visible
// characters, in order, in its bold and colour (the export adds headings,
// brackets, numbers and tabs between them). Two more entries hold every
// special character of the table, plain and in a red tag.
TEST(ReadRtf, ExportOfEverySampleEntry) {
  DictSource source = SampleSource();
  ASSERT_GT(source.entries.size(), 20u);
  std::string every;
  for (int row = 0; row < kSpecialCharCount; ++row) every += SpecialCharAt(row).code;
  source.keys.push_back("(every special character)");
  source.entries.push_back("{bfall} " + every);
  source.keys.push_back("(every special character, red)");
  source.entries.push_back("{ai" + every + "}");
  const RtfColour blue{0, 0, 160}, red{160, 0, 0};
  for (std::size_t e = 0; e < source.entries.size(); ++e) {
    const std::string& entry = source.entries[e];
    const RtfDocument doc = ReadRtf(EntryToRichText(entry));
    struct Shown {
      char16_t c;
      const RtfRun* run;
    };
    std::vector<Shown> shown;
    for (const RtfParagraph& p : doc.paragraphs) {
      for (const RtfRun& run : p.runs) {
        for (char16_t c : run.text) shown.push_back({c, &run});
      }
    }
    std::size_t at = 0;
    for (const ExpectedChar& want : ExpectedText(entry)) {
      auto matches = [&](const Shown& s) {
        const int colour = !s.run->hasColour       ? 0
                           : s.run->colour == blue ? 1
                           : s.run->colour == red  ? 2
                                                   : -1;
        return s.c == want.c && s.run->bold == want.bold && colour == want.colour;
      };
      while (at < shown.size() && !matches(shown[at])) ++at;
      ASSERT_LT(at, shown.size()) << "entry " << source.keys[e] << ": character U+" << std::hex
                                  << static_cast<int>(want.c) << (want.bold ? " bold" : "")
                                  << " colour " << want.colour << " not found in order";
      ++at;
    }
    // No raw markup or code-page escapes leak into the text of an entry
    // without a backslash or brace character of its own.
    if (entry.find("&fg") == std::string::npos && entry.find("&kl") == std::string::npos) {
      const std::string plain = PlainTextUtf8(doc);
      EXPECT_EQ(plain.find('\\'), std::string::npos) << source.keys[e];
      EXPECT_EQ(plain.find('{'), std::string::npos) << source.keys[e];
    }
  }
}

TEST(WriteRtf, ReadsBackToTheSameDocument) {
  const DictSource source = SampleSource();
  for (const std::string& entry : source.entries) {
    const RtfDocument doc = ReadRtf(EntryToRichText(entry));
    EXPECT_EQ(Describe(ReadRtf(WriteRtf(doc))), Describe(doc));
  }
  // Characters outside code page 1252, escapes and a line break.
  const RtfDocument odd = ReadRtf(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Caf\\'e9;}}\\f0 {\\f1\\i \\u945?\\u-10179?\\u-8704?}"
      " \\{\\\\\\}\\line\\'80\\tab end\\par\\par}");
  EXPECT_EQ(Describe(ReadRtf(WriteRtf(odd))), Describe(odd));
  EXPECT_EQ(Describe(ReadRtf(WriteRtf(RtfDocument{}))), "");
}

// A part of a document, written and read back, is that part: the text of
// the range with the formatting it had.
TEST(WriteRtf, SliceOfADocument) {
  const RtfDocument doc =
      ReadRtf(Export("{\\b run}\\par\\fi-300\\li300\\tx30{\\b 1\\tab}move {\\cf2 fast} www.a.org"));
  // "run" | "1\tmove fast www.a.org": paragraph 2 starts at position 4.
  struct SliceCase {
    std::size_t start, end;
    const char* expected;
  };
  const SliceCase cases[] = {
      {0, 3, "<-300 300|300>[b fs20]run\n"},
      {1, 6, "<-300 300|300>[b fs20]un\n<-300 300|30,300>[b fs20]1\t\n"},
      {3, 4, "<-300 300|300>\n<-300 300|30,300>\n"},
      {10, 15, "<-300 300|30,300>[fs20] [#a00000 fs20]fast\n"},
      {16, 22, "<-300 300|30,300>[fs20 link=www.a]www.a[fs20].\n"},
      {22, 1000, "<-300 300|30,300>[fs20]org\n"},
      {5, 5, ""},
  };
  for (const SliceCase& c : cases) {
    const RtfDocument part = Slice(doc, c.start, c.end);
    EXPECT_EQ(Describe(part), c.expected) << c.start << ".." << c.end;
    EXPECT_EQ(Describe(ReadRtf(WriteRtf(part))), Describe(part)) << c.start << ".." << c.end;
  }
  // A cut inside a surrogate pair leaves that character out, whole.
  const RtfDocument pairs = ReadRtf("{\\rtf1 a\\u-10179?\\u-8704?b\\u-10179?\\u-8704?}");
  EXPECT_EQ(Describe(Slice(pairs, 2, 5)), "<0 0|>[]b\n");
  EXPECT_EQ(Describe(Slice(pairs, 0, 2)), "<0 0|>[]a\n");
}

}  // namespace
}  // namespace lexvra

/*
 * Covers the markup tables and the two conversions that rest on them: entry to display text for
 * the pane, and entry to RTF. The table tests pin tag rows and picture widths, while the
 * conversion tests run short entries through each writer and compare the whole result. Both
 * writers meet damaged input too, such as stray closings, cut tags and missing numbers, where the
 * exact output is fixed as well. Long entries check that the results can outgrow a fixed size.
 */
#include "presentation/DisplayText.h"
#include "presentation/MarkupTables.h"
#include "presentation/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

using Messages = std::vector<std::string>;

TEST(TagTable, LettersNameTheirRows) {
  // Going from row to letters and back also proves the letters unique: two rows with the same pair
  // could not both get their own number.
  for (int t = 0; t < kTagCount; ++t) {
    const char* letters = TagStyleAt(t).letters;
    ASSERT_EQ(TagNumberOf(letters[0], letters[1]), t) << letters;
  }
  EXPECT_EQ(TagNumberOf('e', 'c'), kUnknownTag);  // 66: one past the table
  // Rows run sixteen to a first letter, a to p, so dk is 3 * 16 + 10 = 58. Without a range check,
  // aq would come out as 16, the row of ba.
  EXPECT_EQ(TagNumberOf('a', 'q'), kUnknownTag);
  EXPECT_EQ(TagNumberOf('{', 'a'), kUnknownTag);
  // Rows outside the table give empty strings, not null, so the result can be written without a
  // test.
  EXPECT_STREQ(TagStyleAt(kUnknownTag).displayOpen, "");
  EXPECT_STREQ(TagStyleAt(-7).richClose, "");
}

TEST(TagTable, RowsWithUnusualStrings) {
  EXPECT_STREQ(TagStyleAt(1).displayOpen, "\n\n^p15\n^p997");
  EXPECT_STREQ(TagStyleAt(1).richOpen,
               "\\par\\par\\fi-300\\li300\\tx300{\\fs16 WORD HISTORY}\\par\\tab ");
  EXPECT_STREQ(TagStyleAt(28).richOpen, "{\\f2\\fs16 \xD8}");
  EXPECT_STREQ(TagStyleAt(39).richOpen, "\\par\\fi-300\\li300\\tx300{\\f2\\fs16 n}\\tab ");
  EXPECT_STREQ(TagStyleAt(40).richOpen, "\\par\\fi-300\\li300\\tx30");
  EXPECT_STREQ(TagStyleAt(55).richOpen, "{\\cf0 (");
  EXPECT_STREQ(TagStyleAt(55).richClose, ")}");
  EXPECT_EQ(TagStyleAt(58).font, FontKind::BoldUnderlined);
  EXPECT_EQ(TagStyleAt(kTagHomograph).font, FontKind::Superscript);
  EXPECT_EQ(TagStyleAt(58).colour, 1);
  EXPECT_STREQ(TagStyleAt(64).displayClose, "^p00");
  EXPECT_EQ(TagStyleAt(65).colour, 3);
  EXPECT_EQ(TagStyleAt(31).colour, 4);
}

TEST(PictureTable, Widths) {
  const int headings[] = {39, 45, 80, 86, 46, 52, 62, 68};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(PictureWidth(13 + k), headings[k]);
  const int ordinals[] = {14, 18, 5, 9, 5, 9, 9, 10, 10};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(PictureWidth(97 + k), ordinals[k]);
  // These are the boxed sense numbers 1 to 39: the picture is 55 plus the number, so sense 12 is
  // 67 and sense 39 is 94.
  for (int p = 56; p <= 94; ++p) EXPECT_EQ(PictureWidth(p), 24);
  // The bold digits are the upper ten of these, 46 plus the digit; sense 40 is drawn as 50 and 46.
  for (int p = 36; p <= 55; ++p) EXPECT_EQ(PictureWidth(p), 7);
  EXPECT_EQ(PictureWidth(0), 15);
  EXPECT_EQ(PictureWidth(12), 11);
  EXPECT_EQ(PictureWidth(106), 24);
  EXPECT_EQ(PictureWidth(108), 6);
  EXPECT_EQ(PictureWidth(109), 20);
  // 110 is one past the last picture; numbers outside the table take no width.
  EXPECT_EQ(PictureWidth(110), 0);
  EXPECT_EQ(PictureWidth(-1), 0);
}

struct DisplayCase {
  const char* name;
  std::string entry;
  std::string display;
  Messages messages;
};

TEST(ToDisplayText, Cases) {
  // A sense tag opens on a new line and its number turns into a picture code: 12 becomes ^p67.
  // After {ca} or {cd} the senses also get ^t048 before the tag, so the writer remembers that it
  // is in the phrase part. The NUL case gives its length of 6, since otherwise the string would
  // end at the NUL and the rest would not be tested.
  const DisplayCase cases[] = {
      {"no tags", "plain text, 1-2 (x)", "plain text, 1-2 (x)", {}},
      {"sense", "{ci#12#text}", "\n{ci^p67text}", {}},
      {"sense in phrases", "{ca}{ci#12#text}", "{ca\n\n^p18}\n^t048{ci^p67text}", {}},
      {"phrasal verbs also start the phrase part",
       "{cd}x{ci#1#y}",
       "{cd\n\n^p16}x\n^t048{ci^p56y}",
       {}},
      {"sense of three digits", "{ci#123#x}", "\n{ci^p67x}", {}},
      {"spaces after the sense number stay", "{ci#7#   word}", "\n{ci^p62   word}", {}},
      {"sense 39 is the last boxed one", "{ci#39#x}", "\n{ci^p94x}", {}},
      {"senses past 39 in bold digits", "{ci#40#x}", "\n{ci^p50^p46x}", {}},
      {"sense 0 in a bold digit", "{ci#0#x}", "\n{ci^p46x}", {}},
      {"sense without digits", "{ci#x#y}", "\n{ciy}", {}},
      {"sense without a number", "{cix}", "\n{cix}", {}},
      {"number on another tag stays", "{bp#5#x}", "{bp#5#x}", {}},
      {"usage heading", "{df", "{df\n\n^p14\n^p997", {}},
      {"sounded word", "{ea#42#word}", "{ea#42#word^p00}", {}},
      {"underscore shows a special character", "a_cc", "a&cc", {}},
      {"stray closing repeats the bottom tag's closing",
       "{bb x}}",
       "{bb' x'}'}",
       {"Level gone negative"}},
      {"closing before any tag", "}a", "}a", {"Level gone negative"}},
      {"display opening after the number", "{ae#3#x}", "{ae#3#/x}", {}},
      {"unknown tag copied", "{zzx}", "{zzx}", {}},
      {"opening cut by the end", "ab{c", "ab{c", {}},
      {"number without its closing", "{ea#42", "{ea#42", {}},
      {"stops at a NUL", std::string("ab\0{df", 6), "ab", {}},
  };
  for (const DisplayCase& c : cases) {
    // A new list for each case, so messages from one entry cannot count for the next.
    DiagnosticList diagnostics;
    EXPECT_EQ(ToDisplayText(c.entry, &diagnostics), c.display) << c.name;
    EXPECT_EQ(diagnostics.messages(), c.messages) << c.name;
  }
}

TEST(ToDisplayText, GrowsPastTheEntryBuffer) {
  std::string entry;
  for (int k = 0; k < 12000; ++k) entry += "{ci#1#}";  // 84000 bytes in
  const std::string display = ToDisplayText(entry, nullptr);
  // 12000 * 9 is 108000 bytes, 24000 more than went in, so room for the entry's own length would
  // not do.
  EXPECT_EQ(display.size(), 12000u * 9);  // "\n{ci^p56}" each: nothing cut
}

struct RichCase {
  const char* name;
  std::string entry;
  std::string body;  // between the header and the end
};

TEST(EntryToRichText, Cases) {
  // In the worked example {bf opens "{\b " and its closing writes "}"; the sense then writes its
  // paragraph start, the number in bold with a tab, and drops the space before "move". Each level
  // of a nested pronunciation writes its own pair of slashes. In "\'a35" the escape takes two hex
  // digits, so the 5 is plain text after the pound sign.
  const RichCase cases[] = {
      // Pronunciations are kept between slashes, their characters as Unicode.
      {"only a pronunciation", "{cbr&qi&qhn}", "/r\\u601?\\u720?n/"},
      {"worked example", "{bfrun}{ci#1# move fast}",
       "{\\b run}\\par\\fi-300\\li300\\tx30{\\b 1\\tab}move fast"},
      {"sense drops spaces", "{ci#12#   text}", "\\par\\fi-300\\li300\\tx30{\\b 12\\tab}text"},
      {"one-digit sense", "{ci#7#text}", "\\par\\fi-300\\li300\\tx30{\\b 7\\tab}text"},
      {"sense of three digits", "{ci#123#x}", "\\par\\fi-300\\li300\\tx30{\\b 123\\tab}x"},
      {"sense without a number", "{ea#5#a}{cix}", "a\\par\\fi-300\\li300\\tx30{\\b \\tab}x"},
      {"stray closing repeats tag 0's closing", "{aax}}y", "{\\b x}}y"},
      {"closing before any tag", "}y", "y"},
      {"phonetic character outside a pronunciation", "a&qib", "a\\u601?b"},
      {"pound sign", "&lm5", "\\'a35"},
      {"Greek in the Symbol font", "&af", "{\\f1\\fs20\\'43}"},
      {"usage heading", "{dfword}",
       "\\par\\par\\fi-300\\li300\\tx300{\\fs16 USAGE}\\par\\tab word"},
      {"arrow in Wingdings", "{bmsee}", "{\\f2\\fs16 \xD8}see"},
      {"tags inside a pronunciation", "{cbab{aacd}ef}gh", "/ab{\\b cd}ef/gh"},
      {"nested pronunciations", "x{cb{cbab}cd}y", "x//ab/cd/y"},
      {"display-only bytes as they stand", "a<b>_^p00", "a<b>_^p00"},
      {"forced line break becomes a paragraph", "{bfrun}\n{cgverb}", "{\\b run}\\par {\\cf1 verb}"},
      {"line break inside a pronunciation", "{cba\nb}c", "/a\\par b/c"},
      {"literal backslash escaped", "a\\par", "a\\'5cpar"},
      {"bad special character writes nothing", "a&zzb&", "ab"},
      {"cross-reference", "{dk#12#word}", "{\\cf1\\b word}"},
      {"number without its closing", "{dk#12", "{\\cf1\\b "},
      {"opening cut by the end leaves out its brace", "ab{c", "abc"},
  };
  // The cases list just the body, so the header is put before it and the end after it; the exact
  // header has its own test.
  const std::string header = kRichTextHeader;
  for (const RichCase& c : cases) {
    EXPECT_EQ(EntryToRichText(c.entry), header + c.body + "\\par\n}") << c.name;
  }
}

TEST(EntryToRichText, HeaderAndEndAreExact) {
  EXPECT_STREQ(kRichTextHeader,
               "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl {\\f0\\fswiss\\fcharset0 "
               "Arial;}{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\froman\\fcharset2 Wingdings;}}"
               "{\\colortbl ;\\red0\\green0\\blue160;\\red160\\green0\\blue0;\\red128\\green0"
               "\\blue128;\\red0\\green128\\blue0;}\\uc1\\pard\\f0\\fs20\\fi-300\\li300\\tx300 ");
  EXPECT_EQ(std::string(kRichTextEnd), std::string("\\par\n}"));
}

TEST(EntryToRichText, GrowsPastTheCallersBuffer) {
  std::string entry(20000, 'a');
  // A plain letter is written as one byte, so the size is the sum of header, 20000 letters and
  // end; a cut or doubled piece would change it.
  EXPECT_EQ(EntryToRichText(entry).size(),
            std::string(kRichTextHeader).size() + 20000 + std::string(kRichTextEnd).size());
}

}  // namespace
}  // namespace lexvra

// The tag table, the text colours and the picture table. Display strings
// use "\n" for the forced line break and "^p" codes for pictures; rich-text
// strings are emitted verbatim (code page 1252).
#include "presentation/MarkupTables.h"

namespace lexvra {
namespace {

const TagStyle kTags[kTagCount] = {
    // 0: bold
    {"aa", "", "", FontKind::Bold, 0, R"({\b )", R"(})"},
    // 1: word-history section
    {"ab", "\n\n^p15\n^p997", "", FontKind::Regular, 0,
     R"(\par\par\fi-300\li300\tx300{\fs16 WORD HISTORY}\par\tab )", ""},
    // 2: plain
    {"ac", "", "", FontKind::Regular, 0, "", ""},
    // 3: plain
    {"ad", "", "", FontKind::Regular, 0, "", ""},
    // 4: slash before the content, display only
    {"ae", "/", "", FontKind::Regular, 0, "", ""},
    // 5: derivatives section
    {"af", "\n\n^p20", "", FontKind::Regular, 0,
     R"(\par\par\fi-300\li300\tx300{\fs16 DERIVATIVES})", ""},
    // 6: square brackets
    {"ag", "[", "]", FontKind::Regular, 0, R"([)", R"(])"},
    // 7: origin section
    {"ah", "\n\n^p17\n^p997", "", FontKind::Regular, 0,
     R"(\par\par\fi-300\li300\tx300{\fs16 ORIGIN}\par\tab )", ""},
    // 8: red
    {"ai", "", "", FontKind::Regular, 2, R"({\cf2 )", R"(})"},
    // 9: bold
    {"aj", "", "", FontKind::Bold, 0, R"({\b )", R"(})"},
    // 10: red
    {"ak", "", "", FontKind::Regular, 2, R"({\cf2 )", R"(})"},
    // 11: parentheses
    {"al", "(", ")", FontKind::Regular, 0, R"(()", R"())"},
    // 12: plain
    {"am", "", "", FontKind::Regular, 0, "", ""},
    // 13: blue
    {"an", "", "", FontKind::Regular, 1, R"({\cf1 )", R"(})"},
    // 14: square brackets
    {"ao", "[", "]", FontKind::Regular, 0, R"([)", R"(])"},
    // 15: plain
    {"ap", "", "", FontKind::Regular, 0, "", ""},
    // 16: homograph number, raised and smaller on screen and in rich text
    {"ba", "", "", FontKind::Superscript, 0, R"({\fs16\up4\ulnone )", R"(})"},
    // 17: single quotes
    {"bb", "'", "'", FontKind::Regular, 0, R"(')", R"(')"},
    // 18: bold
    {"bc", "", "", FontKind::Bold, 0, R"({\b )", R"(})"},
    // 19: red on screen, plain in rich text
    {"bd", "", "", FontKind::Regular, 2, "", ""},
    // 20: plain
    {"be", "", "", FontKind::Regular, 0, "", ""},
    // 21: bold
    {"bf", "", "", FontKind::Bold, 0, R"({\b )", R"(})"},
    // 22: parentheses
    {"bg", "(", ")", FontKind::Regular, 0, R"(()", R"())"},
    // 23: bold
    {"bh", "", "", FontKind::Bold, 0, R"({\b )", R"(})"},
    // 24: plain
    {"bi", "", "", FontKind::Regular, 0, "", ""},
    // 25: plain
    {"bj", "", "", FontKind::Regular, 0, "", ""},
    // 26: bold on screen, plain in rich text
    {"bk", "", "", FontKind::Bold, 0, "", ""},
    // 27: bold
    {"bl", "", "", FontKind::Bold, 0, R"({\b )", R"(})"},
    // 28: small arrow before the content
    {"bm", "^p12", "", FontKind::Regular, 0,
     "{\\f2\\fs16 \xD8"
     "}",
     ""},
    // 29: red
    {"bn", "", "", FontKind::Regular, 2, R"({\cf2 )", R"(})"},
    // 30: space before the content, display only
    {"bo", " ", "", FontKind::Regular, 0, "", ""},
    // 31: green; a click inside it does nothing
    {"bp", "", "", FontKind::Regular, 4, "", ""},
    // 32: phrases section; starts the phrase part of the entry
    {"ca", "\n\n^p18", "", FontKind::Regular, 0, R"(\par\par\fi-300\li300\tx300{\fs16 PHRASES})",
     ""},
    // 33: pronunciation between slashes, on screen and in rich text
    {"cb", "/", "/", FontKind::Regular, 0, "/", "/"},
    // 34: red
    {"cc", "", "", FontKind::Regular, 2, R"({\cf2 )", R"(})"},
    // 35: phrasal-verbs section; starts the phrase part of the entry
    {"cd", "\n\n^p16", "", FontKind::Regular, 0,
     R"(\par\par\fi-300\li300\tx300{\fs16 PHRASAL VERBS})", ""},
    // 36: single quotes
    {"ce", "'", "'", FontKind::Regular, 0, R"(')", R"(')"},
    // 37: plain
    {"cf", "", "", FontKind::Regular, 0, "", ""},
    // 38: blue
    {"cg", "", "", FontKind::Regular, 1, R"({\cf1 )", R"(})"},
    // 39: new line that starts with a black square
    {"ch", "\n^p06", "", FontKind::Regular, 0, R"(\par\fi-300\li300\tx300{\f2\fs16 n}\tab )", ""},
    // 40: numbered sense; its number is the sense number
    {"ci", "", "", FontKind::Regular, 0, R"(\par\fi-300\li300\tx30)", ""},
    // 41: plain
    {"cj", "", "", FontKind::Regular, 0, "", ""},
    // 42: plain
    {"ck", "", "", FontKind::Regular, 0, "", ""},
    // 43: blue
    {"cl", "", "", FontKind::Regular, 1, R"({\cf1 )", R"(})"},
    // 44: raised and smaller in rich text
    {"cm", "", "", FontKind::Regular, 0, R"({\fs16\up4\ulnone )", R"(})"},
    // 45: new indented line
    {"cn", "\n^p997", "", FontKind::Regular, 0, R"(\par\tab )", ""},
    // 46: blue
    {"co", "", "", FontKind::Regular, 1, R"({\cf1 )", R"(})"},
    // 47: square brackets
    {"cp", "[", "]", FontKind::Regular, 0, R"([)", R"(])"},
    // 48: single quotes
    {"da", "'", "'", FontKind::Regular, 0, R"(')", R"(')"},
    // 49: plain
    {"db", "", "", FontKind::Regular, 0, "", ""},
    // 50: red
    {"dc", "", "", FontKind::Regular, 2, R"({\cf2 )", R"(})"},
    // 51: plain
    {"dd", "", "", FontKind::Regular, 0, "", ""},
    // 52: red
    {"de", "", "", FontKind::Regular, 2, R"({\cf2 )", R"(})"},
    // 53: usage section
    {"df", "\n\n^p14\n^p997", "", FontKind::Regular, 0,
     R"(\par\par\fi-300\li300\tx300{\fs16 USAGE}\par\tab )", ""},
    // 54: bold
    {"dg", "", "", FontKind::Bold, 0, R"({\b )", R"(})"},
    // 55: parentheses, black in rich text
    {"dh", "(", ")", FontKind::Regular, 0, R"({\cf0 ()", R"()})"},
    // 56: red
    {"di", "", "", FontKind::Regular, 2, R"({\cf2 )", R"(})"},
    // 57: blank line, then an indented line; display only
    {"dj", "\n\n^p997", "", FontKind::Regular, 0, "", ""},
    // 58: cross-reference; its number is the entry referred to
    {"dk", "", "", FontKind::BoldUnderlined, 1, R"({\cf1\b )", R"(})"},
    // 59: plain
    {"dl", "", "", FontKind::Regular, 0, "", ""},
    // 60: bold blue
    {"dm", "", "", FontKind::Bold, 1, R"({\cf1\b )", R"(})"},
    // 61: bold
    {"dn", "", "", FontKind::Bold, 0, R"({\b )", R"(})"},
    // 62: plain
    {"do", "", "", FontKind::Regular, 0, "", ""},
    // 63: plain
    {"dp", "", "", FontKind::Regular, 0, "", ""},
    // 64: sounded word: speaker picture after it; its number is the sound number
    {"ea", "", "^p00", FontKind::Regular, 3, "", ""},
    // 65: bold sounded word, as 64
    {"eb", "", "^p00", FontKind::Bold, 3, R"({\cf1\b )", R"(})"},
};

const TagStyle kPlainTag = {"", "", "", FontKind::Regular, 0, "", ""};

const Rgb kTextColours[kTextColourCount] = {
    {0, 0, 0}, {0, 0, 160}, {160, 0, 0}, {128, 0, 128}, {0, 160, 0},
};

const uint8_t kPictureWidths[kPictureCount] = {
    15, 10, 10, 10, 24, 13, 24, 10, 10, 9,                       // 0..9
    9,  14, 11,                                                  // 10..12
    39, 45, 80, 86, 46, 52, 62, 68,                              // 13..20 section words
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,  // 21..35 letters
    7,  7,  7,  7,  7,  7,  7,  7,  7,  7,                       // 36..45 digits
    7,  7,  7,  7,  7,  7,  7,  7,  7,  7,                       // 46..55 bold digits
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24,                      // 56..94 sense numbers 1..39
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,  // 95 information, 96 warning
    14, 18, 5,  9,  5,  9,  9,  10, 10,                          // 97..105 ordinal endings
    24,                                                          // 106 blank (indent)
    6,  6,                                                       // 107, 108 ordinal signs
    20,                                                          // 109 S in a circle
};

const char* const kHeadingWords[8] = {
    "Idiom",  "Usage",   "Word History",   "Phrasal verbs",
    "Origin", "Phrases", "Compos\xC3\xA9", "Derivatives",
};

const char* const kOrdinalEndings[9] = {
    "\xC3\xA8re", "\xC3\xA8me", "e", "er", "o", "rd", "re", "st", "th",
};

}  // namespace

const TagStyle& TagStyleAt(int tag) {
  if (tag < 0 || tag >= kTagCount) return kPlainTag;
  return kTags[tag];
}

Rgb TextColour(int index) {
  if (index < 0 || index >= kTextColourCount) return kTextColours[0];
  return kTextColours[index];
}

int PictureWidth(int picture) {
  if (picture < 0 || picture >= kPictureCount) return 0;
  return kPictureWidths[picture];
}

const char* PictureText(int picture) {
  if (picture >= kPictureFirstHeading && picture < kPictureFirstHeading + 8) {
    return kHeadingWords[picture - kPictureFirstHeading];
  }
  if (picture >= kPictureFirstOrdinal && picture < kPictureFirstOrdinal + 9) {
    return kOrdinalEndings[picture - kPictureFirstOrdinal];
  }
  return "";
}

}  // namespace lexvra

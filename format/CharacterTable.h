// The special-character table: one row for each code "&" + two letters that
// dictionary text uses for characters outside printable ASCII. Shared by the
// search folds, the entry markup and its display, and the rich-text export.
// No dependencies.
#pragma once

namespace lexvra {

constexpr int kSpecialCharCount = 325;

// Kinds (column 4).
constexpr char kKindLetter = '0';    // letter with a plain equivalent
constexpr char kKindSymbol = '1';    // symbol
constexpr char kKindPhonetic = '2';  // character of the pronunciation alphabet

struct SpecialChar {
  const char* code;        // column 0: the code itself, e.g. "&aa"
  const char* lower;       // column 1: code of the lower-case partner, or the code
  const char* plain;       // column 2: plain letters keeping case (or the code)
  const char* plainLower;  // column 3: plain letters in lower case (or the code)
  char kind;               // column 4: kKindLetter, kKindSymbol or kKindPhonetic
  const char* richText;    // column 5: rich text in code page 1252
  const char* shows;       // UTF-8 character the entry pane draws for it
  const char* drawNote;    // "" or a hint for glyphs a font cannot give:
                           // "lowered-e", "descending-F", "descending-small-F",
                           // "angle", "narrow-blank"
};

// Row number of a code from its two letters: (first - 'a') * 16 + (second -
// 'a'), or -1 when the letters name no row (first outside a..u, second
// outside a..p, or a row above 324). Never reads outside the table.
int SpecialCharRowOf(char first, char second);

// REQUIRES: 0 <= row < kSpecialCharCount.
const SpecialChar& SpecialCharAt(int row);

// Column 0 to 5 of a row as a string (column 4 as "0", "1" or "2").
// REQUIRES: 0 <= row < kSpecialCharCount, 0 <= column <= 5.
const char* SpecialCharColumn(int row, int column);

}  // namespace lexvra

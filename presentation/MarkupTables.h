// The constant tables of the entry markup: the tag table (what each tag
// "{xy" looks like on screen and in rich text), the entry pane's text
// colours, and the picture table ("^pNN" codes). The tag numbers are
// format/Tags.h, the special-character table format/CharacterTable.h.
// Markup summary: docs/entry-markup.md.
#pragma once

#include "format/Tags.h"

#include <cstdint>

namespace lexvra {

// How a tag's content is drawn; each kind has its own glyph sets.
// Superscript: the homograph number, small raised digits (other glyphs as
// regular).
enum class FontKind : uint8_t { Regular = 0, Bold = 1, BoldUnderlined = 2, Superscript = 3 };
constexpr int kFontKindCount = 4;

struct TagStyle {
  const char* letters;       // the two code letters
  const char* displayOpen;   // inserted after the opening (and its number)
  const char* displayClose;  // inserted before the "}"
  FontKind font;
  uint8_t colour;         // index into the text colours
  const char* richOpen;   // written in place of the opening (code page 1252)
  const char* richClose;  // written in place of the "}"
};

// The row of tag t. Any t outside 0..65 (kUnknownTag among them) answers a
// plain row: regular, colour 0, no strings. Never reads outside the table.
const TagStyle& TagStyleAt(int tag);

struct Rgb {
  uint8_t r, g, b;
};
constexpr int kTextColourCount = 5;
// Text colour i (0 black, 1 blue, 2 red, 3 purple, 4 green); an index out of
// range answers black.
Rgb TextColour(int index);

constexpr Rgb kHitColour{192, 192, 255};
constexpr Rgb kPaneBackground{255, 255, 250};
constexpr Rgb kPaneBackgroundInactive{240, 240, 240};

// The pictures of "^pNN" codes: small images one line high, drawn in the
// text colour like glyphs.
constexpr int kPictureCount = 110;
constexpr int kPictureSpeaker = 0;
constexpr int kPictureSquareBullet = 6;
constexpr int kPictureArrow = 12;
constexpr int kPictureFirstHeading = 13;    // 13..20: boxed section words
constexpr int kPictureFirstLetter = 21;     // 21..35: A..O in a black square
constexpr int kPictureFirstDigit = 36;      // 36..45
constexpr int kPictureFirstBoldDigit = 46;  // 46..55
constexpr int kPictureFirstSense = 56;      // 56..94: boxed sense numbers 1..39
constexpr int kMaxBoxedSense = 39;
constexpr int kPictureInfo = 95;
constexpr int kPictureWarning = 96;
constexpr int kPictureFirstOrdinal = 97;  // 97..105
constexpr int kPictureIndent = 106;       // "^p997": the 24-pixel paragraph indent
constexpr int kPictureMasculine = 107;
constexpr int kPictureFeminine = 108;
constexpr int kPictureCircledS = 109;

// Width in pixels (the same at both text sizes) of picture n; 0 for a number
// outside 0..109.
int PictureWidth(int picture);

// The word of a section heading picture (13..20), e.g. "Usage"; the text of
// an ordinal ending (97..105), e.g. "st"; otherwise "".
const char* PictureText(int picture);

}  // namespace lexvra

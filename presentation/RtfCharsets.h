// Byte to Unicode tables for the rich text's character sets: code page 1252
// for the text fonts, and the Symbol and Wingdings fonts, whose bytes name
// pictures rather than letters. Platform-free.
#pragma once

#include <cstdint>

namespace lexvra {

constexpr char16_t kReplacementChar = 0xFFFD;

// Code page 1252; its five undefined bytes answer U+FFFD.
char16_t Cp1252ToUnicode(uint8_t byte);
// The code page 1252 byte of c, or -1 when it has none.
int UnicodeToCp1252(char16_t c);

// The Symbol font's byte as Unicode (Greek letters, mathematical signs,
// arrows); U+FFFD where the font has no character.
char16_t SymbolToUnicode(uint8_t byte);
// The Wingdings font's byte as Unicode, for the pictures with a close
// Unicode form in the Basic Multilingual Plane; U+FFFD for the others.
char16_t WingdingsToUnicode(uint8_t byte);

}  // namespace lexvra

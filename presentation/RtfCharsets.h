// Byte to Unicode tables for the rich text's symbol fonts, Symbol and
// Wingdings, whose bytes name signs and pictures rather than letters (the
// text fonts' code page 1252 is format/Codepage.h). Platform-free.
#pragma once

#include <cstdint>

namespace lexvra {

constexpr char16_t kReplacementChar = 0xFFFD;

// The Symbol font's byte as Unicode (Greek letters, mathematical signs,
// arrows); U+FFFD where the font has no character.
char16_t SymbolToUnicode(uint8_t byte);
// The Wingdings font's byte as Unicode, for the pictures with a close
// Unicode form in the Basic Multilingual Plane; U+FFFD for the others.
char16_t WingdingsToUnicode(uint8_t byte);

}  // namespace lexvra

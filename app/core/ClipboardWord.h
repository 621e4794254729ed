// The word that quick lookup takes from copied text.
#pragma once

#include <cstddef>
#include <string>

namespace lexvra {

// Bytes of copied text that quick lookup reads, after conversion.
constexpr std::size_t kCopiedTextLimit = 29;

// The first word or phrase of copied text, in Windows-1252.
//
// [utf8, utf8 + size) is the text as copied; it is converted to
// Windows-1252 (characters with no form there dropped) and cut at its first
// NUL and after kCopiedTextLimit bytes. Word bytes are ASCII letters and
// digits, bytes 0xC0 and above, "-" and the apostrophe. The word starts at
// the first word byte; a leading letter followed by an apostrophe (l'amour)
// is skipped, with any spaces after it. It runs over word bytes and spaces
// up to the first other byte, without the spaces before that byte, so
// "ice cream, and" gives "ice cream". Empty when the text holds no word.
std::string ClipboardWord(const char* utf8, std::size_t size);

}  // namespace lexvra

// EntryToRichText: an entry's text as a complete Rich Text Format document
// in code page 1252, for copying and printing. Tags become the rich-text
// strings of the tag table and special characters their rich-text column;
// pronunciations are kept between slashes, as the entry pane shows them,
// their characters as Unicode ("\uN?").
#pragma once

#include "engine/DictStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexvra {

class DictionaryFile;

// The document's first bytes (ending with one space) and last bytes.
extern const char kRichTextHeader[];
extern const char kRichTextEnd[];  // "\par", a line break byte, "}"

// Converts entry text [text, text + size), stopping early at a NUL. The
// result grows with the text: nothing is cut. A literal backslash (entry text
// writes it as a special character) is escaped so that it cannot start a
// control word; a line break (byte 10) becomes a paragraph mark.
std::string EntryToRichText(const char* text, std::size_t size);
inline std::string EntryToRichText(const std::string& text) {
  return EntryToRichText(text.data(), text.size());
}

// Fetches entry's full text into the engine's entry-text buffer, empties the
// block cache and converts it (hits are never marked). On a status other
// than Ok, *out is left unchanged.
[[nodiscard]] DictStatus EntryToRichText(DictionaryFile& dict, int32_t entry, std::string* out);

}  // namespace lexvra

// ToDisplayText: entry text (the markup of a dictionary entry) to the entry
// pane's DisplayText, which adds forced line breaks, picture codes, indents
// and tabs (docs/entry-markup.md).
#pragma once

#include "presentation/Diagnostics.h"

#include <cstddef>
#include <string>

namespace lexvra {

// Converts [text, text + size), stopping early at a NUL. The result grows
// with the text: nothing is cut. A "}" with no open tag reports "Level gone
// negative" to diagnostics (may be null) and the conversion goes on.
//
// Sense numbers 1 to 39 become the boxed sense pictures; any other sense
// number is written as bold digit pictures, since no boxed picture exists for
// it. A sense opening without digits gets no picture.
std::string ToDisplayText(const char* text, std::size_t size, DiagnosticList* diagnostics);
inline std::string ToDisplayText(const std::string& text, DiagnosticList* diagnostics) {
  return ToDisplayText(text.data(), text.size(), diagnostics);
}

}  // namespace lexvra

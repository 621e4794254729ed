// An entry rendered as UTF-8 text for a terminal: the same DisplayText the
// pane draws, with its line breaks, section headings, sense numbers and
// indents, special characters as their Unicode characters, and the tags'
// bold, underline and colours as ANSI escapes when asked for.
#pragma once

#include "presentation/Diagnostics.h"

#include <cstddef>
#include <string>

namespace lexvra {

struct TerminalOptions {
  bool colour = false;  // ANSI escapes for bold, underline and colours
  int width = 0;        // wrap lines to this many columns; 0: no wrapping
};

// Converts entry text [text, text + size) (stopping at a NUL). The result
// ends with a line break. The display conversion's diagnostics go to
// diagnostics (may be null).
std::string EntryToTerminalText(const char* text, std::size_t size, const TerminalOptions& options,
                                DiagnosticList* diagnostics);
inline std::string EntryToTerminalText(const std::string& text, const TerminalOptions& options,
                                       DiagnosticList* diagnostics) {
  return EntryToTerminalText(text.data(), text.size(), options, diagnostics);
}

}  // namespace lexvra

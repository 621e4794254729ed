// Text for HTML: the four characters HTML gives a meaning (& < > ") written
// as their entities, everything else as it is. Platform-free. Inline, so
// that the modules the program loads on first use (the card writer) need no
// symbol of it from the program.
#pragma once

#include <string>

namespace lexvra {

inline std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace lexvra

/*
 * Converts text one UTF-16 unit at a time through the code page functions, leaving out whatever
 * has no counterpart.
 */
#include "app/Windows1252.h"

#include "format/Codepage.h"

namespace lexvra {

std::string ToWindows1252(const QString& text) {
  std::string out;
  out.reserve(std::size_t(text.size()));
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0) continue;
    const int b = CodepointToCp1252(u);
    if (b >= 0) out += char(b);
  }
  return out;
}

QString FromWindows1252(const std::string& bytes) {
  QString out;
  out.reserve(qsizetype(bytes.size()));
  for (const char b : bytes) {
    const uint32_t u = Cp1252ToCodepoint(static_cast<unsigned char>(b));
    // A result of 0 for any byte but 0 means no mapping, so only a real NUL byte becomes U+0000.
    if (u != 0 || b == 0) out += QChar(char16_t(u));
  }
  return out;
}

}  // namespace lexvra

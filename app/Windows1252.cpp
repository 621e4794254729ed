#include "app/Windows1252.h"

namespace lexvra {

namespace {

// 0x80..0x9F; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string ToWindows1252(const QString& text) {
  std::string out;
  out.reserve(std::size_t(text.size()));
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0) continue;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out += char(u);
      continue;
    }
    for (int i = 0; i < 32; ++i) {
      if (kHigh[i] != 0 && kHigh[i] == u) {
        out += char(0x80 + i);
        break;
      }
    }
  }
  return out;
}

QString FromWindows1252(const std::string& bytes) {
  QString out;
  out.reserve(qsizetype(bytes.size()));
  for (const char b : bytes) {
    const unsigned char u = static_cast<unsigned char>(b);
    if (u >= 0x80 && u < 0xA0) {
      if (kHigh[u - 0x80] != 0) out += QChar(kHigh[u - 0x80]);
    } else {
      out += QChar(u);
    }
  }
  return out;
}

}  // namespace lexvra

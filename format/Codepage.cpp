/*
 * Converts text between UTF-8 and Windows-1252 one code point at a time. A single 32-entry table
 * covers bytes 0x80 to 0x9F, indexed in one direction and searched in the other; every other byte
 * equals its code point. Undefined bytes are 0 in that table, so both directions must treat 0
 * there as "no character".
 */
#include "format/Codepage.h"

namespace lexvra {
namespace {

// Unicode of bytes 0x80 to 0x9F (0 where the code page defines none).
const uint16_t k80to9F[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Has no four-byte form: the values passed in are bytes, table entries or 0xFFFD, all below
// 0x10000. For example, 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string* out, uint32_t cp) {
  if (cp < 0x80) {
    out->push_back(char(cp));
  } else if (cp < 0x800) {
    out->push_back(char(0xC0 | (cp >> 6)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(char(0xE0 | (cp >> 12)));
    out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

int CodepointToCp1252(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  // Code points 0x80 to 0x9F also reach this search and end in -1, since no table entry holds such
  // a value.
  for (int i = 0; i < 32; ++i)
    if (k80to9F[i] != 0 && k80to9F[i] == cp) return 0x80 + i;
  return -1;
}

uint32_t Cp1252ToCodepoint(uint8_t b) {
  return b >= 0x80 && b <= 0x9F ? k80to9F[b - 0x80] : b;
}

std::string Utf8ToCp1252Prefix(const char* utf8, std::size_t size, std::size_t limit) {
  std::string out;
  std::size_t i = 0;
  while (i < size && out.size() < limit) {
    uint8_t c = uint8_t(utf8[i]);
    uint32_t cp;
    std::size_t extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      ++i;
      continue;
    }
    bool ok = true;
    for (std::size_t k = 1; k <= extra; ++k) {
      if (i + k >= size || (uint8_t(utf8[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (uint8_t(utf8[i + k]) & 0x3F);
    }
    if (!ok) {
      // Skips the lead byte alone, so a character that starts inside the broken sequence is still
      // decoded: C3 41 gives "A".
      ++i;
      continue;
    }
    i += extra + 1;
    int b = CodepointToCp1252(cp);
    if (b >= 0) out.push_back(char(b));
  }
  return out;
}

std::string Utf8ToCp1252(const std::string& utf8) {
  return Utf8ToCp1252Prefix(utf8.data(), utf8.size(), std::string::npos);
}

std::string Cp1252ToUtf8(const std::string& cp1252) {
  std::string out;
  for (char ch : cp1252) {
    const uint32_t cp = Cp1252ToCodepoint(uint8_t(ch));
    // A zero code point means an undefined byte unless the byte itself is NUL, which has to stay
    // NUL.
    AppendUtf8(&out, cp != 0 || ch == 0 ? cp : 0xFFFD);
  }
  return out;
}

}  // namespace lexvra

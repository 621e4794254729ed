// Search keys, the whole-key glob and the typed-text fold.
#include "engine/SearchKey.h"

#include "format/CharacterTable.h"

#include <cstring>

namespace lexvra {
namespace {

inline bool IsWordChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@';
}

// Row of the special-character code starting at s ("&" and two letters), or
// -1. s[2] is looked at only when s[1] is not the end.
inline int CodeRowAt(const char* s) {
  if (s[1] == '\0') return -1;
  return SpecialCharRowOf(s[1], s[2]);
}

}  // namespace

namespace {

// The fold of MakeSearchKey. With a start given, it checks the key against
// it as the units come and stops at the first character that differs
// (giving -1) or once the key holds all of it. Units only ever append to the
// key, so what it writes is always a prefix of the whole key. Gives the
// key's length; *cut is set when the limit cut it.
inline int FoldRecord(const char* record, char* out, int limit, const char* start, int startLength,
                      bool foldCase, bool foldAccents, bool dropPunct, char terminator, bool* cut) {
  const int column = (foldCase ? 1 : 0) + (foldAccents ? 2 : 0);
  int n = 0;
  int checked = 0;
  const char* s = record;
  *cut = false;
  while (*s != '\0' && *s != terminator) {
    const unsigned char c = static_cast<unsigned char>(*s);
    int row;
    if (c == '&' && (row = CodeRowAt(s)) >= 0) {
      // Column strings are at most three characters, which the limit check
      // below leaves room for.
      const char* unit = nullptr;
      if (!dropPunct) {
        unit = SpecialCharColumn(row, column);
      } else if (SpecialCharAt(row).kind == kKindLetter) {
        unit = SpecialCharColumn(row, column);
      }
      if (unit) {
        for (; *unit; ++unit) out[n++] = *unit;
      }
      s += 3;
    } else if (IsWordChar(c)) {
      out[n++] = (foldCase && c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : char(c);
      ++s;
    } else {
      if (!dropPunct) out[n++] = char(c);
      ++s;
    }
    if (start) {
      for (; checked < n && checked < startLength; ++checked)
        if (out[checked] != start[checked]) return -1;
      if (checked == startLength) break;
    }
    if (n > limit - 3) {
      *cut = true;
      break;
    }
  }
  out[n] = '\0';
  return n;
}

}  // namespace

int MakeSearchKey(const char* record, char* out, int limit, bool foldCase, bool foldAccents,
                  bool dropPunct, char terminator) {
  bool cut = false;
  (void)FoldRecord(record, out, limit, nullptr, 0, foldCase, foldAccents, dropPunct, terminator,
                   &cut);
  return cut ? 2 : 0;
}

bool SearchKeyBegins(const char* record, const char* start, int startLength, int limit,
                     bool foldCase, bool foldAccents, bool dropPunct, char terminator) {
  if (startLength <= 0) return true;
  char key[kKeyBufferSize];
  bool cut = false;
  return FoldRecord(record, key, limit, start, startLength, foldCase, foldAccents, dropPunct,
                    terminator, &cut) >= startLength;
}

// Iterative form of the recursive whole-key match: on a mismatch only the
// most recent "*" needs to take one more byte, since any extent an earlier
// "*" could try is covered by the later one. Same answers, linear in the
// common cases and never deeper than one frame.
bool GlobMatch(const char* pattern, const char* key) {
  const char* p = pattern;
  const char* t = key;
  const char* starP = nullptr;
  const char* starT = nullptr;
  while (*t != '\0') {
    if (*p == '*') {
      starP = p++;
      starT = t;
    } else if (*p == '?' || (*p != '\0' && *p == *t)) {
      ++p;
      ++t;
    } else if (starP) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

namespace {

// Pattern characters of one typed byte (Windows-1252); "" drops it.
const char* TypedFoldOf(unsigned char c) {
  static const char* const kLetters[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                           "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                           "s", "t", "u", "v", "w", "x", "y", "z"};
  static const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  switch (c) {
    case '*':
      return "*";
    case '?':
      return "?";
    case '@':
      return "@";
    case '&':
      return "_";
    case 0xC6:
    case 0xE6:
      return "ae";
    case 0xC7:
    case 0xE7:
      return "c";
    case 0xD1:
    case 0xF1:
      return "n";
    case 0x8C:
    case 0x9C:
      return "oe";
    case 0x9F:
    case 0xDD:
    case 0xFD:
    case 0xFF:
      return "y";
    case 0xDF:
      return "s";
    case 0xA3:
      return "l0";
    default:
      break;
  }
  if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5)) return "a";
  if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB)) return "e";
  if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF)) return "i";
  if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8 || (c >= 0xF2 && c <= 0xF6) || c == 0xF8) return "o";
  if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC)) return "u";
  return "";
}

}  // namespace

std::size_t FoldTypedText(const char* typed, char* out, std::size_t outSize) {
  if (outSize == 0) return 0;
  std::size_t n = 0;
  for (const char* s = typed; *s != '\0'; ++s) {
    for (const char* f = TypedFoldOf(static_cast<unsigned char>(*s)); *f; ++f) {
      if (n + 1 >= outSize) {
        out[n] = '\0';
        return n;
      }
      out[n++] = *f;
    }
  }
  out[n] = '\0';
  return n;
}

}  // namespace lexvra

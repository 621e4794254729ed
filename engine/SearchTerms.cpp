#include "engine/SearchTerms.h"

#include "format/CharacterTable.h"

#include <cstring>

namespace lexvra {
namespace {

// The accented letters the search bar accepts, in Windows-1252, and the
// plain letters they become. The full-text search compares terms with the
// search form of the entries, in which every letter is a plain lower-case
// one (a special letter such as e acute reads as "e"), so an upper-case or
// coded replacement could never match anything.
constexpr char kAccented[] =
    "\xC9\xDC\xE1\xE5\xE2\xE0\xE4\xE7\xE9\xEA\xE8\xEE\xEF\xF1\xF3\xF8\xF4\xF6\xFB\xF9\xFC";
constexpr char kPlain[] = "euaaaaaceeeiinoooouuu";
static_assert(sizeof kAccented == sizeof kPlain, "one plain letter per accented one");
constexpr int kAccentedCount = int(sizeof kAccented) - 1;

// The special-character code of each accented letter: the letter row whose
// rich text is that Windows-1252 byte ("\'e9" for e acute).
struct AccentCodes {
  const char* code[kAccentedCount] = {};
  AccentCodes() {
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < kAccentedCount; ++i) {
      const unsigned char b = static_cast<unsigned char>(kAccented[i]);
      const char rich[] = {'\\', '\'', kHex[b >> 4], kHex[b & 15], '\0'};
      for (int row = 0; row < kSpecialCharCount && !code[i]; ++row) {
        const SpecialChar& c = SpecialCharAt(row);
        if (c.kind == kKindLetter && std::strcmp(c.richText, rich) == 0) code[i] = c.code;
      }
    }
  }
};

const AccentCodes& Codes() {
  static const AccentCodes codes;
  return codes;
}

inline bool Kept(char c) {
  return (c >= 'a' && c <= 'z') || c == '*' || c == '?' || c == ' ' || c == '-' || c == '\'';
}

void PrepareTerm(std::string* term, bool exact) {
  std::string out;
  out.reserve(term->size());
  for (char c : *term) {
    if (Kept(c)) {
      out.push_back(c);
    } else if (c >= 'A' && c <= 'Z') {
      out.push_back(exact ? c : char(c - 'A' + 'a'));
    } else if (c != '\0') {
      const char* at = std::strchr(kAccented, c);
      if (!at) continue;
      const int i = int(at - kAccented);
      if (!exact)
        out.push_back(kPlain[i]);
      else if (const char* code = Codes().code[i])
        out += code;
    }
  }
  term->swap(out);
}

int Prepare(std::string* termA, std::string* termB, int operatorIndex, bool exact) {
  PrepareTerm(termA, exact);
  PrepareTerm(termB, exact);
  const int filled = (termA->empty() ? 0 : 1) + (termB->empty() ? 0 : 1);
  if (filled < 2) return filled;
  return 2 + operatorIndex;
}

}  // namespace

int PrepareSearchTerms(std::string* termA, std::string* termB, int operatorIndex) {
  return Prepare(termA, termB, operatorIndex, false);
}

int PrepareExactSearchTerms(std::string* termA, std::string* termB, int operatorIndex) {
  return Prepare(termA, termB, operatorIndex, true);
}

}  // namespace lexvra

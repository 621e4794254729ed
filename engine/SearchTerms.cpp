#include "engine/SearchTerms.h"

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

void PrepareTerm(std::string* term) {
  std::string out;
  out.reserve(term->size());
  for (char c : *term) {
    if ((c >= 'a' && c <= 'z') || c == '*' || c == '?' || c == ' ' || c == '-' || c == '\'') {
      out.push_back(c);
    } else if (c >= 'A' && c <= 'Z') {
      out.push_back(char(c - 'A' + 'a'));
    } else if (c != '\0') {
      if (const char* at = std::strchr(kAccented, c)) out.push_back(kPlain[at - kAccented]);
    }
  }
  term->swap(out);
}

}  // namespace

int PrepareSearchTerms(std::string* termA, std::string* termB, int operatorIndex) {
  PrepareTerm(termA);
  PrepareTerm(termB);
  const int filled = (termA->empty() ? 0 : 1) + (termB->empty() ? 0 : 1);
  if (filled < 2) return filled;
  return 2 + operatorIndex;
}

}  // namespace lexvra

#include "tools/data/GcideSaying.h"

#include "tools/data/EntryPlan.h"

namespace lexvra::data {
namespace {

bool IsSyllableMark(char c) {
  return c == '*' || c == '"' || c == '`' || c == '\'' || c == '-' || c == ' ';
}

// The first of a respelling's alternatives ("k[o^]n"t[e^]nt or
// k[o^]n*t[e^]nt"; 277"); "" when GCIDE lost a character in it.
std::string FirstRespelling(const std::string& respelling) {
  std::string first = respelling;
  for (const char* end : {" or ", ";", ",", "("})
    if (std::size_t at = first.find(end); at != std::string::npos) first.resize(at);
  if (first.find('?') != std::string::npos) return "";
  return first;
}

// Syllables and the stressed one of a syllabified form or respelling: the
// syllable a '"' follows, else the one a '`' follows. The marks inside the
// character notation's brackets ([-e], ['e]) are letters.
void ReadStress(const std::string& text, int* syllables, int* stressed) {
  *syllables = 0;
  *stressed = -1;
  int lighter = -1;
  bool inSyllable = false;
  int depth = 0;
  for (char c : text) {
    if (c == '[') ++depth;
    if (c == ']' && depth > 0) --depth;
    if (depth == 0 && IsSyllableMark(c)) {
      if (inSyllable && c == '"' && *stressed < 0) *stressed = *syllables - 1;
      if (inSyllable && c == '`' && lighter < 0) lighter = *syllables - 1;
      inSyllable = false;
      continue;
    }
    if (!inSyllable) ++*syllables;
    inSyllable = true;
  }
  if (*stressed < 0) *stressed = lighter;
}

// A respelling without its stress and syllable marks.
std::string Unmarked(const std::string& respelling) {
  std::string out;
  int depth = 0;
  for (char c : respelling) {
    if (c == '[') ++depth;
    if (c == ']' && depth > 0) --depth;
    if (depth == 0 && IsSyllableMark(c)) continue;
    out += c;
  }
  return out;
}

}  // namespace

GcideSaying SayingOf(const GcideDb& db, uint32_t n) {
  const std::vector<GcideEntry>& entries = db.Entries();
  const GcideEntry& e = entries[n];
  GcideSaying saying;
  ReadStress(e.syllables, &saying.syllables, &saying.stressed);
  std::string respelling = FirstRespelling(e.respelling);
  if (!respelling.empty()) {
    int syllables = 0, stressed = -1;
    ReadStress(respelling, &syllables, &stressed);
    if (stressed >= 0 && syllables == saying.syllables) saying.stressed = stressed;
    saying.respelling = Unmarked(respelling);
  } else if (e.respelling.empty() && n > 0) {
    const GcideEntry& before = entries[n - 1];
    if (before.headword == e.headword && before.syllables == e.syllables &&
        GcideLabel(before.partOfSpeech) == GcideLabel(e.partOfSpeech))
      saying.respelling = SayingOf(db, n - 1).respelling;
  }
  return saying;
}

Comparison Compare(const GcideSaying& a, const GcideSaying& b) {
  if (a.syllables >= 2 && a.syllables == b.syllables && a.stressed >= 0 && b.stressed >= 0 &&
      a.stressed != b.stressed)
    return Comparison::Different;
  if (a.respelling.empty() || b.respelling.empty()) return Comparison::Unknown;
  return a.respelling == b.respelling ? Comparison::Alike : Comparison::Different;
}

}  // namespace lexvra::data

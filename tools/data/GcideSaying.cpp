/*
 * Reduces a dictionary entry to a syllable count, a stressed syllable and a bare respelling, then
 * compares two such results or turns a one-syllable one into phonemes. SayingOf runs ReadStress
 * over the syllabified form and again over the respelling that FirstRespelling cuts out, and
 * stores that respelling through Unmarked. Compare and OneSyllablePhonemes work from the finished
 * GcideSaying alone. ReadStress and Unmarked must keep the same bracket rule, or a mark that
 * belongs to a letter would be counted in one and dropped in the other.
 */
#include "tools/data/GcideSaying.h"

#include "tools/data/EntryPlan.h"

#include <cstring>
#include <utility>

namespace lexvra::data {
namespace {

bool IsSyllableMark(char c) {
  return c == '*' || c == '"' || c == '`' || c == '\'' || c == '-' || c == ' ';
}

// The first of a respelling's alternatives ("k[o^]n"t[e^]nt or
// k[o^]n*t[e^]nt"; 277"); "" when GCIDE lost a character in it.
std::string FirstRespelling(const std::string& respelling) {
  std::string first = respelling;
  // Each pass cuts what the one before left, so the text ends at the earliest delimiter whatever
  // their order here. A space left before "(" does no harm, as Unmarked drops it.
  for (const char* end : {" or ", ";", ",", "("})
    if (std::size_t at = first.find(end); at != std::string::npos) first.resize(at);
  // Tested after the cut, so a "?" in a later alternative does not cost the first one.
  if (first.find('?') != std::string::npos) return "";
  return first;
}

// Syllables and the stressed one of a syllabified form or respelling: the
// syllable a '"' follows, else the one a '`' follows. The marks inside the
// character notation's brackets ([-e], ['e]) are letters.
void ReadStress(const std::string& text, int* syllables, int* stressed) {
  *syllables = 0;
  *stressed = -1;
  // First syllable with the lighter accent, used at the end if no '"' was recorded.
  int lighter = -1;
  bool inSyllable = false;
  int depth = 0;
  for (char c : text) {
    if (c == '[') ++depth;
    if (c == ']' && depth > 0) --depth;
    if (depth == 0 && IsSyllableMark(c)) {
      // The count already includes the syllable just closed, hence the minus one: in Pre*sent" the
      // '"' comes at a count of 2 and gives index 1. A mark straight after another mark records
      // nothing.
      if (inSyllable && c == '"' && *stressed < 0) *stressed = *syllables - 1;
      if (inSyllable && c == '`' && lighter < 0) lighter = *syllables - 1;
      inSyllable = false;
      continue;
    }
    // A "[" opens a syllable like a letter does, so [=a]*b counts two.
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
    // An index from the respelling fits the syllabified form only when both divide the word into
    // as many syllables; otherwise the form's own stress stays.
    if (stressed >= 0 && syllables == saying.syllables) saying.stressed = stressed;
    saying.respelling = Unmarked(respelling);
  } else if (e.respelling.empty() && n > 0) {
    // Reached only when the entry has no respelling at all, not when one was rejected for a "?".
    // The recursion walks back through a run of matching entries until one has a respelling, one
    // differs or entry 0 is reached. The stress is not borrowed.
    const GcideEntry& before = entries[n - 1];
    if (before.headword == e.headword && before.syllables == e.syllables &&
        GcideLabel(before.partOfSpeech) == GcideLabel(e.partOfSpeech))
      saying.respelling = SayingOf(db, n - 1).respelling;
  }
  return saying;
}

Comparison Compare(const GcideSaying& a, const GcideSaying& b) {
  // Stress is judged before the respellings, so stresses 0 and 1 in two-syllable words give
  // Different even with no respelling.
  if (a.syllables >= 2 && a.syllables == b.syllables && a.stressed >= 0 && b.stressed >= 0 &&
      a.stressed != b.stressed)
    return Comparison::Different;
  if (a.respelling.empty() || b.respelling.empty()) return Comparison::Unknown;
  return a.respelling == b.respelling ? Comparison::Alike : Comparison::Different;
}

std::string OneSyllablePhonemes(const GcideSaying& saying) {
  if (saying.syllables != 1 || saying.respelling.empty()) return "";
  // GCIDE's vowels: the phonemes, and those before an r that ends the
  // syllable (British English says no r there).
  struct Vowel {
    const char* gcide;
    const char* plain;
    const char* beforeR;
  };
  // The first match wins, so "ou" and "oi" must stand before "o". An empty beforeR leaves a
  // following r to the consonant table.
  static const Vowel kVowels[] = {
      {"[a^]", "a", "A:"},   {"[=a]", "eI", "e@"},    {"[^a]", "e@", "e@"},   {"[.a]", "a", "A:"},
      {"[aum]", "A:", "A:"}, {"[e^]", "E", ""},       {"[=e]", "i:", "i@"},   {"[~e]", "3:", "3:"},
      {"[i^]", "I", "3:"},   {"[imac]", "aI", "aI@"}, {"[o^]", "0", "O:"},    {"[=o]", "oU", "O:"},
      {"[^o]", "O:", "O:"},  {"[u^]", "V", "3:"},     {"[=u]", "ju:", "jU@"}, {"[oo^]", "U", "U@"},
      {"[=oo]", "u:", "U@"}, {"ou", "aU", "aU@"},     {"ow", "aU", "aU@"},    {"oi", "OI", "OI@"},
      {"oy", "OI", "OI@"},   {"a", "a", "A:"},        {"e", "E", ""},         {"i", "I", ""},
      {"o", "0", "O:"},      {"u", "V", "3:"}};
  // Digraphs come before their first letters, or "th" would be read as "t" and "h".
  static const std::pair<const char*, const char*> kConsonants[] = {
      {"[th]", "D"}, {"ch", "tS"}, {"sh", "S"}, {"th", "T"}, {"ng", "N"}, {"zh", "Z"}, {"qu", "kw"},
      {"j", "dZ"},   {"y", "j"},   {"c", "k"},  {"x", "ks"}, {"b", "b"},  {"d", "d"},  {"f", "f"},
      {"g", "g"},    {"h", "h"},   {"k", "k"},  {"l", "l"},  {"m", "m"},  {"n", "n"},  {"p", "p"},
      {"r", "r"},    {"s", "s"},   {"t", "t"},  {"v", "v"},  {"w", "w"},  {"z", "z"}};
  const std::string& r = saying.respelling;
  std::string out;
  bool voweled = false;
  for (std::size_t i = 0; i < r.size();) {
    const auto at = [&](const char* token) { return r.compare(i, std::strlen(token), token) == 0; };
    bool known = false;
    for (const Vowel& v : kVowels) {
      if (!at(v.gcide)) continue;
      if (voweled) return "";  // a second vowel: not one syllable after all
      // Moving past the vowel first makes r[i] the character after it. In t[=e]r that is the final
      // r, so the beforeR form is taken and the r is skipped: "t'i@".
      i += std::strlen(v.gcide);
      // An r ending the syllable colours the vowel.
      const bool rEnds = i < r.size() && r[i] == 'r' && *v.beforeR &&
                         (i + 1 == r.size() || std::strchr("aeiouy[", r[i + 1]) == nullptr);
      out += '\'';
      out += rEnds ? v.beforeR : v.plain;
      if (rEnds) ++i;
      voweled = known = true;
      break;
    }
    if (known) continue;
    for (const auto& [gcide, phoneme] : kConsonants) {
      if (!at(gcide)) continue;
      i += std::strlen(gcide);
      out += phoneme;
      known = true;
      break;
    }
    // One unreadable character discards the whole result, so no partial phonemes are returned.
    if (!known) return "";
  }
  return voweled ? out : "";
}

}  // namespace lexvra::data

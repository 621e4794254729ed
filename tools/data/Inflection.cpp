/*
 * Collects candidate spellings by appending what each suffix rule gives, then sorts the list and
 * strips repeats and the lemma itself. The helpers look at no more than the last three letters and
 * know nothing of stress, so "visit" yields "visitted" beside "visited". RegularInflections checks
 * the lemma before it indexes from the end of the word.
 */
#include "tools/data/Inflection.h"

#include <algorithm>

namespace lexvra::data {
namespace {

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

bool EndsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Consonant-vowel-consonant ending (stop, run, big): the last consonant may double.
bool CanDouble(const std::string& w) {
  if (w.size() < 2) return false;
  const char c = w.back();
  // Final w, x and y stay single, as in "showed", "fixed" and "played".
  if (IsVowel(c) || c == 'w' || c == 'x' || c == 'y') return false;
  if (!IsVowel(w[w.size() - 2])) return false;
  // A second vowel before the last consonant rules doubling out ("rain"); a two-letter word such
  // as "up" passes and gives "upped".
  return w.size() < 3 || !IsVowel(w[w.size() - 3]);
}

std::string PluralS(const std::string& w) {
  if (EndsWith(w, "s") || EndsWith(w, "x") || EndsWith(w, "z") || EndsWith(w, "ch") ||
      EndsWith(w, "sh"))
    return w + "es";
  // "city" becomes "cities", while "boy" has a vowel before the y and falls through to "boys".
  if (w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]))
    return w.substr(0, w.size() - 1) + "ies";
  return w + "s";
}

}  // namespace

std::vector<std::string> RegularInflections(const std::string& lemma, WnPos pos) {
  std::vector<std::string> out;
  // The length test also protects the reads of the second last letter below.
  if (lemma.size() < 2 ||
      !std::all_of(lemma.begin(), lemma.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return out;
  const std::string& w = lemma;
  const bool consonantY = w.back() == 'y' && !IsVowel(w[w.size() - 2]);
  switch (pos) {
    case WnPos::Noun:
      out.push_back(PluralS(w));
      // Both spellings are offered, since the ending does not tell "pianos" from "potatoes".
      if (w.back() == 'o') out.push_back(w + "es");
      // WordNet's own rule -men for -man (women, firemen, countrymen).
      if (w.size() > 3 && w.compare(w.size() - 3, 3, "man") == 0)
        out.push_back(w.substr(0, w.size() - 2) + "en");
      break;
    case WnPos::Verb: {
      out.push_back(PluralS(w));
      if (w.back() == 'o') out.push_back(w + "es");
      // Past tense and participle.
      if (w.back() == 'e')
        out.push_back(w + "d");
      else if (consonantY)
        out.push_back(w.substr(0, w.size() - 1) + "ied");
      else
        out.push_back(w + "ed");
      if (CanDouble(w)) out.push_back(w + w.back() + "ed");
      // "panic" gives "panicked" here, in addition to the plain "paniced" above.
      if (w.back() == 'c') out.push_back(w + "ked");
      // Present participle.
      if (EndsWith(w, "ie"))
        out.push_back(w.substr(0, w.size() - 2) + "ying");
      else if (w.back() == 'e' && !EndsWith(w, "ee") && !EndsWith(w, "ye") && !EndsWith(w, "oe"))
        out.push_back(w.substr(0, w.size() - 1) + "ing");
      else
        out.push_back(w + "ing");
      // For "see" this repeats the "seeing" already pushed above; the clean-up at the end removes
      // it.
      if (w.back() == 'e') out.push_back(w + "ing");  // singeing, dyeing
      if (CanDouble(w)) out.push_back(w + w.back() + "ing");
      if (w.back() == 'c') out.push_back(w + "king");
      break;
    }
    case WnPos::Adj:
      if (w.back() == 'e') {
        out.push_back(w + "r");
        out.push_back(w + "st");
      } else if (consonantY) {
        out.push_back(w.substr(0, w.size() - 1) + "ier");
        out.push_back(w.substr(0, w.size() - 1) + "iest");
      } else {
        out.push_back(w + "er");
        out.push_back(w + "est");
      }
      if (CanDouble(w)) {
        out.push_back(w + w.back() + "er");
        out.push_back(w + w.back() + "est");
      }
      break;
    case WnPos::Adv:
      break;
  }
  // unique drops adjacent equals only, so the sort must come first; callers get alphabetical
  // order, not rule order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  out.erase(std::remove(out.begin(), out.end(), w), out.end());
  return out;
}

}  // namespace lexvra::data

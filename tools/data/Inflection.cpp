/*
 * Makes and names inflected forms by spelling rules, and tests whether a text holds a phrase in
 * some inflected form. RegularInflections offers candidates without checking that they are real
 * words; FormName uses them to recognise regular verb forms and calls OrderVerbForms to tell an
 * irregular past from its participle. HoldsPhrase takes its forms from the caller's function
 * instead, splits phrase and text with Words and searches with MatchFrom. Letters are compared as
 * lower-case ASCII, and nothing is remembered between calls.
 */
#include "tools/data/Inflection.h"

#include <algorithm>

namespace lexvra::data {
namespace {

// The letter y is not a vowel here; the -y rules test the letter before it with this.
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
  // A final w, x or y stays single: showed, fixed, played.
  if (IsVowel(c) || c == 'w' || c == 'x' || c == 'y') return false;
  if (!IsVowel(w[w.size() - 2])) return false;
  // A second vowel before the consonant rules doubling out: stop passes, rain does not. A
  // two-letter word such as up has no third letter to test and passes. Stress is not considered,
  // so open passes too.
  return w.size() < 3 || !IsVowel(w[w.size() - 3]);
}

std::string PluralS(const std::string& w) {
  if (EndsWith(w, "s") || EndsWith(w, "x") || EndsWith(w, "z") || EndsWith(w, "ch") ||
      EndsWith(w, "sh"))
    return w + "es";
  // city gives cities, while day has a vowel before the y and gives days.
  if (w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]))
    return w.substr(0, w.size() - 1) + "ies";
  return w + "s";
}

}  // namespace

std::vector<std::string> RegularInflections(const std::string& lemma, WnPos pos) {
  std::vector<std::string> out;
  // The length test also makes the look at the second-last letter below valid.
  if (lemma.size() < 2 ||
      !std::all_of(lemma.begin(), lemma.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return out;
  const std::string& w = lemma;
  const bool consonantY = w.back() == 'y' && !IsVowel(w[w.size() - 2]);
  switch (pos) {
    case WnPos::Noun:
      // The plain plural stays beside the special ones: fireman gives both firemans and firemen.
      out.push_back(PluralS(w));
      if (w.back() == 'o') out.push_back(w + "es");
      // WordNet's own rule -men for -man (women, firemen, countrymen).
      if (w.size() > 3 && w.compare(w.size() - 3, 3, "man") == 0)
        out.push_back(w.substr(0, w.size() - 2) + "en");
      break;
    case WnPos::Verb: {
      // The third person singular follows the plural's spelling: carry gives carries, watch gives
      // watches.
      out.push_back(PluralS(w));
      if (w.back() == 'o') out.push_back(w + "es");
      // Past tense and participle.
      if (w.back() == 'e')
        out.push_back(w + "d");
      else if (consonantY)
        out.push_back(w.substr(0, w.size() - 1) + "ied");
      else
        out.push_back(w + "ed");
      // The single-consonant form is already in the list, so stop yields both stoped and stopped.
      if (CanDouble(w)) out.push_back(w + w.back() + "ed");
      // panic gives panicked, beside the plain paniced.
      if (w.back() == 'c') out.push_back(w + "ked");
      // Present participle.
      if (EndsWith(w, "ie"))
        out.push_back(w.substr(0, w.size() - 2) + "ying");
      else if (w.back() == 'e' && !EndsWith(w, "ee") && !EndsWith(w, "ye") && !EndsWith(w, "oe"))
        out.push_back(w.substr(0, w.size() - 1) + "ing");
      else
        out.push_back(w + "ing");
      // Verbs in -ee, -ye and -oe already got this form from the branch above; the second copy is
      // removed at the end.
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
  // std::unique drops only neighbouring equals, so the sort has to come first. It also means
  // callers get alphabetical order, not the order of the rules.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  out.erase(std::remove(out.begin(), out.end(), w), out.end());
  return out;
}

std::string FormName(const std::string& form, const std::string& base, WnPos pos, VerbForm told,
                     const std::vector<std::string>& irregular) {
  switch (pos) {
    case WnPos::Noun:
      return "plural";
    case WnPos::Adj:
    case WnPos::Adv:
      // Only the ending is looked at: best is a superlative, better a comparative.
      return EndsWith(form, "st") ? "superlative" : "comparative";
    case WnPos::Verb:
      break;
  }
  // The verb be and the present forms that are no -s of their verb.
  static const std::pair<const char*, const char*> kForms[] = {
      {"am", "first person singular present"},
      {"are", "present tense"},
      {"is", "third person singular present"},
      {"was", "past tense"},
      {"were", "past tense"},
      {"been", "past participle"},
      {"has", "third person singular present"},
      {"does", "third person singular present"}};
  // These forms are settled before the base or told is consulted.
  for (const auto& [f, name] : kForms)
    if (form == f) return name;
  // Must precede the regular test: the candidates include -ing forms, which would otherwise be
  // named a past tense.
  if (EndsWith(form, "ing")) return "present participle";
  // A form the regular rules can produce is named here even when told says something else.
  const std::vector<std::string> regular = RegularInflections(base, WnPos::Verb);
  if (std::find(regular.begin(), regular.end(), form) != regular.end())
    return EndsWith(form, "s") ? "third person singular present" : "past tense and past participle";
  if (told == VerbForm::Unknown) {
    // The verb's one irregular form serves as both (left, found, felt);
    // of two, the spelling tells (sang, sung).
    std::vector<std::string> past;
    // Leaves the past forms: -ing forms, the base itself and longer forms in -s are dropped.
    for (const std::string& f : irregular)
      if (!EndsWith(f, "ing") && f != base && !(EndsWith(f, "s") && f.size() > base.size()))
        past.push_back(f);
    if (past.size() == 1 && past[0] == form) return "past tense and past participle";
    // The callback knows nothing, so spelling alone ranks the two: sung differs from sang by u for
    // a and goes second. When spelling ranks both alike, their order in irregular decides. Three
    // or more forms fall through to the ending test below.
    if (past.size() > 1) {
      const std::vector<std::string> ordered =
          OrderVerbForms(past, [](const std::string&) { return VerbForm::Unknown; });
      if (ordered.size() == 2) return form == ordered[0] ? "past tense" : "past participle";
    }
  }
  switch (told) {
    case VerbForm::Past:
      return "past tense";
    case VerbForm::Participle:
      return "past participle";
    case VerbForm::PastAndParticiple:
      return "past tense and past participle";
    case VerbForm::Present:
      return "present tense";
    case VerbForm::PresentParticiple:
      return "present participle";
    case VerbForm::Unknown:
      break;
  }
  // Reached when told is Unknown and the list of irregular forms settled nothing: taken, known,
  // torn and gone are participles by their endings.
  if (EndsWith(form, "en") || EndsWith(form, "wn") || EndsWith(form, "rn") || EndsWith(form, "ne"))
    return "past participle";
  return "past tense";
}

std::vector<std::string> OrderVerbForms(const std::vector<std::string>& forms,
                                        const std::function<VerbForm(const std::string&)>& told) {
  // The answer can depend on the other forms in the list: begun is a participle beside began, but
  // a past tense when it stands alone.
  auto guess = [&](const std::string& form) {
    if (form == "am" || form == "is" || form == "are" || form == "has" || form == "does")
      return VerbForm::Present;
    if (EndsWith(form, "ing")) return VerbForm::PresentParticiple;
    if (EndsWith(form, "en") || EndsWith(form, "wn") || EndsWith(form, "rn") ||
        EndsWith(form, "ne") || EndsWith(form, "ain"))
      return VerbForm::Participle;
    // begun beside began, sung beside sang.
    for (const std::string& other : forms) {
      if (other.size() != form.size() || other == form) continue;
      std::size_t differ = 0, at = 0;
      // Here at keeps the last differing position, which is the one difference only when differ is
      // 1. For begun and began it is 3.
      for (std::size_t i = 0; i < form.size(); ++i)
        if (form[i] != other[i]) ++differ, at = i;
      if (differ == 1 && form[at] == 'u' && other[at] == 'a') return VerbForm::Participle;
    }
    return VerbForm::Past;
  };
  // am, is, are read in that order.
  auto presentRank = [](const std::string& form) {
    return form == "am" ? 0 : form == "are" ? 2 : 1;
  };
  // Ranks 0 to 2 are present forms, 3 the past, 4 the participle and 5 the -ing form. Thus been,
  // was, being, am get 4, 3, 5, 0 and come out as am, was, been, being.
  std::vector<std::pair<int, std::string>> ranked;
  for (const std::string& form : forms) {
    // An empty told is allowed and leaves each form to guess.
    VerbForm kind = told ? told(form) : VerbForm::Unknown;
    if (kind == VerbForm::Unknown) kind = guess(form);
    int rank = 0;
    switch (kind) {
      case VerbForm::Present:
        rank = presentRank(form);
        break;
      case VerbForm::Past:
      case VerbForm::PastAndParticiple:
      // guess never returns Unknown, so this label only completes the switch.
      case VerbForm::Unknown:
        rank = 3;
        break;
      case VerbForm::Participle:
        rank = 4;
        break;
      case VerbForm::PresentParticiple:
        rank = 5;
        break;
    }
    ranked.emplace_back(rank, form);
  }
  // Stability keeps forms of equal rank, such as was and were, in the caller's order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& [rank, form] : ranked) out.push_back(std::move(form));
  return out;
}

namespace {

// Lower-case words of letters, digits and apostrophes; hyphens and
// everything else separate them.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // Bytes outside ASCII count as separators too, so an accented letter in UTF-8 splits its word.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'';
    if (c >= 'A' && c <= 'Z') {
      word += char(c - 'A' + 'a');
    } else if (letter) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  // Apostrophes at the edges are treated as quotation marks and stripped, while inner ones stay,
  // so one's survives for StandInOf.
  for (std::string& w : words)
    while (!w.empty() && w.front() == '\'') w.erase(w.begin());
  for (std::string& w : words)
    while (!w.empty() && w.back() == '\'') w.pop_back();
  // A run of apostrophes alone has become empty by now and must not count as a word.
  words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
  return words;
}

enum class StandIn { None, Possessive, Reflexive, Anything };

// Expects a word as Words gives it, lower case and with its inner apostrophe.
StandIn StandInOf(const std::string& word) {
  if (word == "one's" || word == "someone's" || word == "somebody's") return StandIn::Possessive;
  if (word == "oneself") return StandIn::Reflexive;
  if (word == "someone" || word == "somebody" || word == "something" || word == "sth")
    return StandIn::Anything;
  return StandIn::None;
}

bool IsPossessive(const std::string& w) {
  static const char* const kWords[] = {"my", "your", "his", "her", "its", "our", "their", "one's"};
  for (const char* k : kWords)
    if (w == k) return true;
  // Takes in nouns and names as well: the teacher's, Mary's.
  return EndsWith(w, "'s");
}

bool IsReflexive(const std::string& w) {
  return EndsWith(w, "self") || EndsWith(w, "selves");
}

// Matches phrase words [i, end) against text words from t on; the first
// word must sit at t, later ones may follow a gap.
bool MatchFrom(const std::vector<std::vector<std::string>>& forms,
               const std::vector<StandIn>& standIns, std::size_t i,
               const std::vector<std::string>& text, std::size_t t) {
  // Every phrase word has found its place; text left over does not matter.
  if (i == forms.size()) return true;
  constexpr std::size_t kGap = 3;
  // The first word gets no gap because HoldsPhrase tries each starting position itself. For later
  // words a failed remainder leads to the next wider gap, so an early match that goes nowhere does
  // not end the search.
  for (std::size_t gap = 0; gap <= (i == 0 ? 0 : kGap); ++gap) {
    const std::size_t at = t + gap;
    if (at >= text.size()) break;
    switch (standIns[i]) {
      case StandIn::Possessive:
        if (IsPossessive(text[at]) && MatchFrom(forms, standIns, i + 1, text, at + 1)) return true;
        break;
      case StandIn::Reflexive:
        if (IsReflexive(text[at]) && MatchFrom(forms, standIns, i + 1, text, at + 1)) return true;
        break;
      case StandIn::Anything:
        // Each length is tried in turn, since the right one depends on where the next phrase word
        // stands: in "pick something up" against "pick the kids up" it covers two words.
        for (std::size_t n = 1; n <= 4 && at + n <= text.size(); ++n)
          if (MatchFrom(forms, standIns, i + 1, text, at + n)) return true;
        break;
      case StandIn::None:
        if (std::find(forms[i].begin(), forms[i].end(), text[at]) != forms[i].end() &&
            MatchFrom(forms, standIns, i + 1, text, at + 1))
          return true;
        break;
    }
  }
  return false;
}

}  // namespace

bool HoldsPhrase(std::string_view text, const std::string& phrase, const FormsFn& formsOf) {
  const std::vector<std::string> words = Words(phrase);
  const std::vector<std::string> in = Words(text);
  // Without this an empty phrase would match at the first word of a text, as MatchFrom succeeds
  // once no phrase words remain.
  if (words.empty()) return false;
  std::vector<std::vector<std::string>> forms;
  std::vector<StandIn> standIns;
  for (const std::string& w : words) {
    // standIns and forms grow together, so index i means the same phrase word in both.
    standIns.push_back(StandInOf(w));
    std::vector<std::string> f = formsOf ? formsOf(w) : std::vector<std::string>();
    // Words lower-cases the text, so a form with a capital could not match unless lowered as well.
    for (std::string& form : f)
      for (char& c : form)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    // The word as written is added here, so matching works even when formsOf is empty or omits it.
    f.push_back(w);
    forms.push_back(std::move(f));
  }
  // A text without words gives no starting position, and the answer is false.
  for (std::size_t t = 0; t < in.size(); ++t)
    if (MatchFrom(forms, standIns, 0, in, t)) return true;
  return false;
}

}  // namespace lexvra::data

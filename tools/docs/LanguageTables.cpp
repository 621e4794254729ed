/*
 * Builds the word tables for the language information: irregular verbs, plurals and comparisons,
 * spelling pairs, and counts of the words behind them. Irregular forms come from the WordNet
 * exception lists. Irregulars turns these from form-to-base into base-to-forms and drops what the
 * IsRegular... predicates can explain or what the SCOWL levels rate as too rare. Spelling pairs
 * are filtered in a similar way, then grouped by the key that SpellingDifference returns.
 * MakeLanguageTables runs these steps in turn and fills one LanguageTables value; nothing is kept
 * between calls except constant tables.
 */
#include "tools/docs/LanguageTables.h"

#include <algorithm>
#include <set>

namespace lexvra::docs {
namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Needs n <= s.size(): a larger n would wrap the unsigned subtraction and return the whole string.
// Callers therefore test the ending or the length first.
std::string Chop(const std::string& s, std::size_t n) {
  return s.substr(0, s.size() - n);
}

// base + suffix, allowing the doubled final consonant (stop: stopped) and
// the k after c (picnic: picnicked).
bool IsSuffixed(const std::string& base, const std::string& form, const std::string& suffix) {
  if (form == base + suffix) return true;
  if (!base.empty() && form == base + base.back() + suffix) return true;
  if (EndsWith(base, "c") && form == base + "k" + suffix) return true;
  return false;
}

// Accepts only non-empty runs of a to z, so phrases, hyphenated words, capitals and accented
// letters stay out of the tables.
bool IsWord(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(c >= 'a' && c <= 'z')) return false;
  return true;
}

// A higher level means a less common word. A word missing from the list gets 1000, so it drops out
// under any limit below that.
int LevelOf(const wordlists::ScowlWordMap& scowl, const std::string& word) {
  auto it = scowl.find(word);
  return it == scowl.end() ? 1000 : it->second.level;
}

// The exception lists inverted (base -> its irregular forms), keeping
// single words whose base is common and whose forms are in use.
std::vector<FormRow> Irregulars(const std::multimap<std::string, std::string>& exceptions,
                                bool (*regular)(const std::string&, const std::string&),
                                const wordlists::ScowlWordMap& scowl,
                                const LanguageTableOptions& options) {
  // The set removes duplicate forms and sorts them. An entry is made only when a form is inserted,
  // so each row has at least one form, which the plural grouping relies on when it calls front().
  std::map<std::string, std::set<std::string>> byBase;
  for (const auto& [form, base] : exceptions) {
    // The predicate takes the base first, although the exception list is keyed by form.
    if (!IsWord(form) || !IsWord(base) || form == base || regular(base, form)) continue;
    if (LevelOf(scowl, base) > options.commonLevel) continue;
    if (LevelOf(scowl, form) > options.formLevel) continue;
    byBase[base].insert(form);
  }
  std::vector<FormRow> rows;
  for (auto& [base, forms] : byBase) rows.push_back({base, {forms.begin(), forms.end()}});
  return rows;
}

}  // namespace

// True when an ordinary spelling rule yields the form, which keeps it out of the irregular table.
// For example, die gives d + ying, and carry gives carr + ied because the letter before y is not a
// vowel. The size test comes before the look at the second-last letter, so a one-letter base is
// not read out of range.
bool IsRegularVerbForm(const std::string& base, const std::string& form) {
  if (form == base + "s" || form == base + "es") return true;
  if (IsSuffixed(base, form, "ed") || IsSuffixed(base, form, "ing")) return true;
  if (EndsWith(base, "e") && (form == base + "d" || form == Chop(base, 1) + "ing")) return true;
  if (EndsWith(base, "ie") && form == Chop(base, 2) + "ying") return true;
  if (EndsWith(base, "y") && base.size() > 1 && !IsVowel(base[base.size() - 2]) &&
      (form == Chop(base, 1) + "ied" || form == Chop(base, 1) + "ies"))
    return true;
  return false;
}

// Unlike the verb rule, -y to -ies is accepted here whatever letter precedes the y, so soliloquy:
// soliloquies counts as regular.
bool IsRegularPlural(const std::string& base, const std::string& form) {
  if (form == base + "s" || form == base + "es") return true;
  if (!base.empty() && form == base + base.back() + "es") return true;  // quiz: quizzes
  if (EndsWith(base, "y") && form == Chop(base, 1) + "ies") return true;
  return false;
}

// Covers big: bigger by doubling, nice: nicer by adding r, and happy: happier by changing y to i.
// A pair such as good: better matches none of these and stays in the table.
bool IsRegularComparison(const std::string& base, const std::string& form) {
  if (IsSuffixed(base, form, "er") || IsSuffixed(base, form, "est")) return true;
  if (EndsWith(base, "e") && (form == base + "r" || form == base + "st")) return true;
  if (EndsWith(base, "y") && (form == Chop(base, 1) + "ier" || form == Chop(base, 1) + "iest"))
    return true;
  return false;
}

// Returns the key of the spelling group. Each string returned here must also be a key in kKinds,
// or its pairs would be collected but never put in the result.
std::string SpellingDifference(const std::string& british, const std::string& american) {
  // The differing middles, between the longest common start and end.
  std::size_t prefix = 0;
  while (prefix < british.size() && prefix < american.size() && british[prefix] == american[prefix])
    ++prefix;
  std::size_t suffix = 0;
  // The limits keep the common end from overlapping the common start. For traveller and traveler
  // the start is "travel" (6), which leaves two letters of the American word, so the end stops at
  // "er" and the middles are "l" and "". Without the limits the next l would match too, and the
  // lengths below would wrap.
  while (suffix < british.size() - prefix && suffix < american.size() - prefix &&
         british[british.size() - 1 - suffix] == american[american.size() - 1 - suffix])
    ++suffix;
  const std::string b = british.substr(prefix, british.size() - prefix - suffix);
  const std::string a = american.substr(prefix, american.size() - prefix - suffix);
  // The neighbours of the differing part tell apart cases with the same middle; '\0' stands for no
  // neighbour. In colour and color the middle is "u" between o and r, while oestrogen has "o" with
  // nothing before it.
  const char before = prefix > 0 ? british[prefix - 1] : '\0';
  const char after = prefix + b.size() < british.size() ? british[prefix + b.size()] : '\0';
  if (b == "u" && a.empty() && before == 'o' && after == 'r') return "our/or";
  if (b == "re" && a == "er") return "re/er";
  // The letter before the s decides: analyse has y, organise has i. Any letter other than y falls
  // under ise/ize.
  if (b == "s" && a == "z") return before == 'y' ? "yse/yze" : "ise/ize";
  if ((b == "l" && a.empty() && before == 'l') || (b == "ll" && a == "l")) return "ll/l";
  if (b == "a" && a.empty() && after == 'e') return "ae/e";
  if (b == "o" && a.empty() && after == 'e') return "oe/e";
  if (b == "ue" && a.empty() && EndsWith(british, "ogue")) return "ogue/og";
  if (b == "c" && a == "s") return "ence/ense";
  if (b == "me" && a.empty() && EndsWith(british, "mme")) return "mme/m";
  if (b == "e" && a.empty()) return "e/-";
  return "other";
}

LanguageTables MakeLanguageTables(const wordlists::WordNetDb& wordnet,
                                  const wordlists::ScowlWordMap& scowl,
                                  const std::vector<wordlists::SpellingPair>& pairs,
                                  const LanguageTableOptions& options) {
  using wordlists::WnPos;
  LanguageTables t;
  // The same index selects the part of speech and the array slot, so the WnPos values must run
  // from 0 without gaps. The exception count is of form and base pairs, so a form listed under two
  // bases counts twice.
  for (int p = 0; p < wordlists::kWnPosCount; ++p) {
    auto pos = static_cast<WnPos>(p);
    t.lemmas[p] = static_cast<long>(wordnet.Lemmas(pos).size());
    t.exceptionForms[p] = static_cast<long>(wordnet.Exceptions(pos).size());
  }
  for (const auto& [word, entry] : scowl) ++t.scowlWordsByLevel[entry.level];

  t.irregularVerbs = Irregulars(wordnet.Exceptions(WnPos::Verb), IsRegularVerbForm, scowl, options);

  // Plurals, in three groups by how the plural is made.
  FormGroup classical{
      "Plurals of Latin and Greek origin",
      "Nouns that keep the plural of the language they came from "
      "(-us to -i, -um and -on to -a, -is to -es, -a to -ae, -ex and -ix to -ices); "
      "many also take a regular English plural.",
      {}};
  FormGroup ves{"Nouns ending in -f or -fe", "The f becomes v before the plural ending.", {}};
  FormGroup other{"Other irregular plurals",
                  "Plurals made by changing the vowel, by -en or in other ways.",
                  {}};
  // Tries every ending, because one singular ending can have several plurals: genus fails on us/i,
  // then matches us/era as gen + era. The rest of the word must be unchanged.
  auto isClassical = [](const std::string& s, const std::string& p) {
    struct Ending {
      const char* singular;
      const char* plural;
    };
    static const Ending kEndings[] = {{"us", "i"},    {"um", "a"},     {"on", "a"},
                                      {"is", "es"},   {"a", "ae"},     {"ex", "ices"},
                                      {"ix", "ices"}, {"eau", "eaux"}, {"ma", "mata"},
                                      {"o", "i"},     {"us", "era"},   {"us", "ora"}};
    for (const Ending& e : kEndings) {
      std::string sing = e.singular;
      if (EndsWith(s, sing) && p == Chop(s, sing.size()) + e.plural) return true;
    }
    return false;
  };
  // Nouns are allowed a base 10 levels rarer than the other tables; the limit on the forms stays
  // the same.
  for (FormRow& row : Irregulars(wordnet.Exceptions(WnPos::Noun), IsRegularPlural, scowl,
                                 {options.commonLevel + 10, options.formLevel})) {
    // Only the alphabetically first plural picks the group, and the whole row goes there with its
    // other forms. The reference points into row, so it must not be used once row has been moved.
    const std::string& plural = row.forms.front();
    if (isClassical(row.word, plural)) {
      classical.rows.push_back(std::move(row));
    } else if ((EndsWith(row.word, "f") && plural == Chop(row.word, 1) + "ves") ||
               (EndsWith(row.word, "fe") && plural == Chop(row.word, 2) + "ves")) {
      ves.rows.push_back(std::move(row));
    } else {
      other.rows.push_back(std::move(row));
    }
  }
  // This is the order of the groups in the result. A group without rows is still included, unlike
  // in the spelling table.
  t.irregularPlurals = {other, ves, classical};

  t.irregularComparisons =
      Irregulars(wordnet.Exceptions(WnPos::Adj), IsRegularComparison, scowl, options);
  // Adverbs are merged into the adjective rows so that a word found in both lists appears once.
  for (FormRow& row :
       Irregulars(wordnet.Exceptions(WnPos::Adv), IsRegularComparison, scowl, options)) {
    auto same = std::find_if(t.irregularComparisons.begin(), t.irregularComparisons.end(),
                             [&](const FormRow& r) { return r.word == row.word; });
    if (same == t.irregularComparisons.end()) {
      t.irregularComparisons.push_back(std::move(row));
    } else {
      // Going through a set drops forms that both lists share and keeps the rest sorted.
      std::set<std::string> merged(same->forms.begin(), same->forms.end());
      merged.insert(row.forms.begin(), row.forms.end());
      same->forms.assign(merged.begin(), merged.end());
    }
  }
  // Needed because words found only as adverbs were appended after the sorted adjectives.
  std::sort(t.irregularComparisons.begin(), t.irregularComparisons.end(),
            [](const FormRow& a, const FormRow& b) { return a.word < b.word; });

  // Spellings: base forms only (a lemma on either side), grouped by kind.
  struct Kind {
    const char* key;
    const char* title;
    const char* note;
  };
  static const Kind kKinds[] = {
      {"our/or", "-our and -or", "colour, color"},
      {"re/er", "-re and -er", "centre, center"},
      {"ise/ize", "-ise and -ize", "organise, organize; British usage also accepts -ize"},
      {"yse/yze", "-yse and -yze", "analyse, analyze"},
      {"ll/l", "Doubled and single l", "traveller, traveler"},
      {"ae/e", "ae and e", "anaemia, anemia"},
      {"oe/e", "oe and e", "oestrogen, estrogen"},
      {"ogue/og", "-ogue and -og", "catalogue, catalog"},
      {"ence/ense", "-ence and -ense", "defence, defense"},
      {"mme/m", "-mme and -m", "programme, program"},
      {"e/-", "With and without e", "judgement, judgment"},
      {"other", "Other differences", "grey, gray; plough, plow"},
  };
  // Filled from all pairs before any filtering, so that derived gives the same answer whatever the
  // order of the pairs.
  std::set<std::string> britishWords;
  for (const wordlists::SpellingPair& pair : pairs) britishWords.insert(pair.british);
  // A form made from a listed word by a regular ending (organised,
  // organising, organisingly from organise) adds nothing to the table.
  auto derived = [&](const std::string& word) {
    static const char* const kEndings[] = {"ed", "ing", "edly", "ingly", "s", "es", "ly"};
    for (const char* ending : kEndings) {
      if (!EndsWith(word, ending)) continue;
      std::string stem = Chop(word, std::string(ending).size());
      // The second lookup restores an e lost before the ending: organised leaves organis, and
      // organise is the listed word.
      if (britishWords.count(stem) || britishWords.count(stem + "e")) return true;
      if (stem.size() > 1 && stem.back() == stem[stem.size() - 2] &&
          britishWords.count(Chop(stem, 1)))
        return true;  // travelled
    }
    return false;
  };
  std::map<std::string, std::map<std::string, std::set<std::string>>> byKind;
  for (const wordlists::SpellingPair& pair : pairs) {
    if (!IsWord(pair.british) || !IsWord(pair.american)) continue;
    // Taking the larger level means both spellings must be common enough.
    if (std::max(pair.britishLevel, pair.americanLevel) > options.commonLevel) continue;
    if (!wordnet.IsLemma(pair.british) && !wordnet.IsLemma(pair.american)) continue;
    if (derived(pair.british)) continue;
    // Kind, then British word, then American spellings: a British word with several American
    // spellings of the same kind becomes one row.
    byKind[SpellingDifference(pair.british, pair.american)][pair.british].insert(pair.american);
  }
  // Follows the order of kKinds rather than the alphabetical order of the map, and skips kinds
  // that have no pairs.
  for (const Kind& kind : kKinds) {
    auto found = byKind.find(kind.key);
    if (found == byKind.end()) continue;
    FormGroup group{kind.title, kind.note, {}};
    for (auto& [british, americans] : found->second)
      group.rows.push_back({british, {americans.begin(), americans.end()}});
    t.spellings.push_back(std::move(group));
  }
  return t;
}

}  // namespace lexvra::docs

/*
 * Builds the tables of irregular inflections and of British and American spellings. Parse collects
 * the forms that GCIDE entry heads name, and MakeLanguageTables uses them to vouch for and order
 * the entries of WordNet's exception lists. It drops regular forms by the IsRegular tests and rare
 * words by SCOWL level, then groups spelling pairs by the label SpellingDifference returns. Parse
 * has to run before the tables are made, because Names and Rank look up what it stored. Forms are
 * sorted alphabetically first and put in reading order afterwards.
 */
#include "tools/docs/LanguageTables.h"

#include "tools/wordlists/WordListFiles.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace lexvra::docs {
namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// n must not exceed the length: the subtraction would wrap and substr would return the whole
// string. Callers test the ending or the size first.
std::string Chop(const std::string& s, std::size_t n) {
  return s.substr(0, s.size() - n);
}

// base + suffix, allowing the doubled final consonant (stop: stopped) and
// the k after c (picnic: picnicked).
bool IsSuffixed(const std::string& base, const std::string& form, const std::string& suffix) {
  // Each rule rebuilds the whole form from the base and compares, so a form with anything left
  // over does not match.
  if (form == base + suffix) return true;
  if (!base.empty() && form == base + base.back() + suffix) return true;
  if (EndsWith(base, "c") && form == base + "k" + suffix) return true;
  return false;
}

// Lower-case ASCII letters only, so names, hyphenated words, phrases and the empty string stay out
// of the tables.
bool IsWord(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(c >= 'a' && c <= 'z')) return false;
  return true;
}

// An unlisted word counts as level 1000, rarer than a limit below that, so the level tests drop it
// without a separate lookup.
int LevelOf(const wordlists::ScowlWordMap& scowl, const std::string& word) {
  auto it = scowl.find(word);
  return it == scowl.end() ? 1000 : it->second.level;
}

// Unlike IsWord this takes capitals, as GCIDE headwords have them. It refuses the hyphen that
// WordAt lets through.
bool IsLetters(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// The tab cannot occur in the letters-only words that Parse stores, so two different pairs never
// share a key. The kind is one character, which holds while its value stays below 10.
std::string FormKey(const std::string& base, const std::string& form, FormKind kind) {
  return base + '\t' + form + '\t' + static_cast<char>('0' + static_cast<int>(kind));
}

// What a stretch of an entry's head says a form is ("imp. & p. p.", "n.,
// pl.", "a.; compar."): false when it names no inflection.
bool ReadMarkers(std::string_view segment, FormKind* kind, int* rank) {
  // The rank is the form's place in reading order. For verbs, present is 0, past 1, past
  // participle 3, and 2 serves for both or for another participle: "imp. & p. p." gives 2, "p. p."
  // alone gives 3. Comparatives are 1, superlatives 3. Plural is tested first and wins over other
  // markers in the same stretch.
  const std::string text = wordlists::Lower(segment);
  auto has = [&](const char* marker) { return text.find(marker) != std::string::npos; };
  bool plural = false;
  // A letter before "pl." means the end of a longer abbreviation: "compl." is no plural, "n., pl."
  // is.
  for (std::size_t at = text.find("pl."); at != std::string::npos; at = text.find("pl.", at + 1))
    if (at == 0 || !(text[at - 1] >= 'a' && text[at - 1] <= 'z')) plural = true;
  const bool compar = has("compar");
  const bool superl = has("superl");
  const bool past = has("imp.") || has("imperfect") || has("pret") || has("past tense");
  const bool participle = has("p. p.") || has("p.p.") || has("past participle");
  const bool present = has("present") || has(" pres.");
  if (plural) {
    *kind = FormKind::kPlural;
    *rank = 2;
  } else if (compar || superl) {
    *kind = FormKind::kComparison;
    *rank = compar && !superl ? 1 : superl && !compar ? 3 : 2;
  } else if (past || participle || present || has("p. pr.") || has("vb. n.")) {
    *kind = FormKind::kVerb;
    *rank = present ? 0 : past && !participle ? 1 : participle && !past ? 3 : 2;
  } else {
    // kind and rank are left unset here, so a caller may read them only after a true result.
    return false;
  }
  return true;
}

// The word of a braced reference or a plain word at text[at...]: letters
// only, else "".
std::string_view WordAt(std::string_view text, std::size_t at, std::size_t* end) {
  // `at` may equal the text's size, which gives an empty word, but not exceed it, as substr would
  // throw. *end is the first position not taken, where the caller looks for the closing brace.
  std::size_t stop = at;
  while (stop < text.size() && ((text[stop] >= 'a' && text[stop] <= 'z') ||
                                (text[stop] >= 'A' && text[stop] <= 'Z') || text[stop] == '-'))
    ++stop;
  *end = stop;
  // Hyphens are kept so that Parse can recognise the shortened plural "-men".
  return text.substr(at, stop - at);
}

// The exception lists inverted (base -> its irregular forms), keeping
// single words whose base is common and whose forms are in use and
// trusted.
std::vector<FormRow> Irregulars(const std::multimap<std::string, std::string>& exceptions,
                                FormKind kind, const wordlists::WordNetDb& wordnet,
                                const wordlists::ScowlWordMap& scowl, const GcideForms& gcide,
                                const LanguageTableOptions& options) {
  using wordlists::WnPos;
  auto regular = [kind](const std::string& base, const std::string& form) {
    switch (kind) {
      case FormKind::kVerb:
        return IsRegularVerbForm(base, form);
      case FormKind::kPlural:
        return IsRegularPlural(base, form);
      case FormKind::kComparison:
        return IsRegularComparison(base, form);
    }
    return false;
  };
  // A form the regular rules make of another WordNet word belongs to that
  // word, whatever the exception list says.
  auto formOfAnotherWord = [&](const std::string& base, const std::string& form) {
    // All parts of speech are tried, not just the one the exception came from. If BaseForms offers
    // the verb leave for "leaves", the form is leave + s and counts against leaf.
    for (int p = 0; p < wordlists::kWnPosCount; ++p) {
      const auto pos = static_cast<WnPos>(p);
      for (const std::string& other : wordnet.BaseForms(form, pos)) {
        // Words of one or two letters (i, ha) explain nothing (is, has).
        if (other == base || other == form || other.size() < 3) continue;
        // The -man to -men change is treated as regular here, though IsRegularPlural does not know
        // it. Adjectives and adverbs share the comparison rules.
        const bool made = pos == WnPos::Noun
                              ? IsRegularPlural(other, form) ||
                                    (EndsWith(other, "man") && form == Chop(other, 3) + "men")
                          : pos == WnPos::Verb ? IsRegularVerbForm(other, form)
                                               : IsRegularComparison(other, form);
        if (made) return true;
      }
    }
    return false;
  };
  // A form that GCIDE names for this base is accepted at once. Any other has to be common itself,
  // not look like a verb form when a plural is wanted, and not be a regular form of another word.
  auto trusted = [&](const std::string& base, const std::string& form) {
    if (gcide.Names(base, form, kind)) return true;
    if (LevelOf(scowl, form) > options.commonLevel) return false;
    if (kind == FormKind::kPlural && IsRegularVerbForm(base, form)) return false;  // crying
    return !formOfAnotherWord(base, form);
  };
  std::map<std::string, std::set<std::string>> byBase;
  for (const auto& [form, base] : exceptions) {
    // The exception lists also hold forms that the regular rules explain, such as a doubled
    // consonant; these are dropped here because the tables show irregular forms.
    if (!IsWord(form) || !IsWord(base) || form == base || regular(base, form)) continue;
    // The base is held to commonLevel and the form to formLevel, so the two limits can differ.
    if (LevelOf(scowl, base) > options.commonLevel) continue;
    if (LevelOf(scowl, form) > options.formLevel) continue;
    if (!trusted(base, form)) continue;
    byBase[base].insert(form);
  }
  std::vector<FormRow> rows;
  // A base enters the map together with its first form, so no row is without forms; the plural
  // grouping relies on this when it calls front(). Rows come out alphabetical by base, forms
  // alphabetical within a row.
  for (auto& [base, forms] : byBase) rows.push_back({base, {forms.begin(), forms.end()}});
  return rows;
}

// Puts a row's forms in reading order: past tense before past participle
// (went, gone), comparative before superlative (better, best).
void OrderForms(FormRow* row, FormKind kind, const GcideForms& gcide) {
  // The present tense of be and have, which GCIDE's heads do not mark.
  static const std::set<std::string> kPresent = {"am", "is", "are", "has"};
  auto rank = [&](const std::string& form) {
    const int r = gcide.Rank(row->word, form, kind);
    // GCIDE's rank is used for a comparison only if it is clearly 1 or 3. When it is missing (-1)
    // or covers both (2), the ending decides: best ends in -st and gets 3, better gets 1.
    if (kind == FormKind::kComparison && r != 1 && r != 3) return EndsWith(form, "st") ? 3 : 1;
    if (r >= 0) return r;
    if (kind == FormKind::kVerb) {
      if (kPresent.count(form)) return 0;
      // Guess for verb forms GCIDE does not rank: gone ends in -ne and gets 3, went gets 1, so
      // went comes first.
      return EndsWith(form, "n") || EndsWith(form, "ne") ? 3 : 1;
    }
    return 2;
  };
  // The stable sort keeps forms of equal rank in the alphabetical order they arrive in.
  std::stable_sort(row->forms.begin(), row->forms.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
}

}  // namespace

// Replaces what an earlier call stored. Each entry start is handled alone: its head is joined from
// up to three lines, its headwords are split off, and the rest is scanned for forms.
void GcideForms::Parse(std::string_view text) {
  m_forms.clear();
  auto add = [&](const std::string& base, const std::string& form, FormKind kind, int rank) {
    // Empty words and a word given as its own form carry no information.
    if (base.empty() || form.empty() || base == form) return;
    m_forms.emplace(FormKey(base, form, kind), rank);
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(at, nl - at);
    at = nl + 1;
    // An entry starts at the left margin: "Word \Syl*la"ble\ ..."
    const std::size_t slash = line.find(" \\");
    if (line.empty() ||
        !((line[0] >= 'A' && line[0] <= 'Z') || (line[0] >= 'a' && line[0] <= 'z')) ||
        slash == std::string_view::npos)
      continue;
    // The head: this line and the next two indented ones, up to a
    // numbered sense or a source marker.
    std::string head(line);
    // A separate position is used, so the outer loop still visits the continuation lines. They
    // begin with a space and so are never taken for entries.
    std::size_t next = at;
    for (int extra = 0; extra < 2 && next < text.size(); ++extra) {
      std::size_t end = text.find('\n', next);
      if (end == std::string_view::npos) end = text.size();
      std::string_view more = text.substr(next, end - next);
      std::size_t lead = more.find_first_not_of(' ');
      // An unindented line starts something new, and a blank one ends the head.
      if (lead == 0 || lead == std::string_view::npos) break;
      if (more[lead] >= '0' && more[lead] <= '9') break;
      if (more.substr(lead, 1) == "[" && more.find("Webster]") != std::string_view::npos) break;
      head += ' ';
      // Joining with one space lets markers and " of " be found across a line break.
      head += more.substr(lead);
      next = end + 1;
    }
    // Its headwords: "Plowman \Plow"man\, Ploughman \Plough"man\, n."
    std::vector<std::string> heads;
    // pos is where the next headword starts, and after the loop where the rest of the head starts.
    std::size_t pos = 0;
    while (true) {
      std::size_t open = head.find(" \\", pos);
      if (open == std::string::npos) break;
      std::string_view word = std::string_view(head).substr(pos, open - pos);
      // The search begins past the space and the opening backslash, so it finds the closing one.
      std::size_t close = head.find('\\', open + 2);
      if (close == std::string::npos) break;
      // A headword with a space or hyphen is passed over, but the loop goes on to the alternatives
      // after it.
      if (IsLetters(word)) heads.push_back(wordlists::Lower(word));
      pos = close + 1;
      if (head.compare(pos, 2, ", ") != 0) break;
      // Another headword follows only if the next single word stands directly before a backslash.
      // After "Ploughman \Plough"man\" comes ", n.", which does not, so the loop ends with pos at
      // that comma.
      std::size_t space = head.find(' ', pos + 2);
      if (space == std::string::npos || head.compare(space, 2, " \\") != 0) break;
      pos += 2;
    }
    if (heads.empty()) continue;
    const std::string_view rest = std::string_view(head).substr(pos);
    // Forms the head names, each read with the markers since the last ";"
    // or bracket; an etymology bracket ("[AS. ... See {Over}.]") names none.
    std::size_t segment = 0;
    // segment marks where the current markers begin. It is not moved after a form, so several
    // braced forms can share one marker. In "imp. {Went}; p. p. {Gone}" the semicolon resets it,
    // giving Went rank 1 and Gone rank 3.
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const char c = rest[i];
      if (c == '[') {
        // The first eight characters are enough to tell a bracket of forms from an etymology:
        // "[imp. & p. p. ..." is cut to "imp. & p", which still holds a marker.
        std::string start = wordlists::Lower(rest.substr(i + 1, 8));
        FormKind kind;
        int rank;
        if (!ReadMarkers(start, &kind, &rank) && start.compare(0, 3, "pos") != 0) {
          // Skip to its end, past the brackets of special characters.
          int depth = 0;
          std::size_t close = i;
          for (; close < rest.size(); ++close) {
            // Counting depth keeps an inner bracket from ending the skip early.
            if (rest[close] == '[') ++depth;
            if (rest[close] == ']' && --depth == 0) break;
          }
          // A bracket that does not close within the joined lines ends the scan, since whatever
          // follows belongs to the etymology.
          if (close >= rest.size()) break;
          i = close;
        }
        segment = i + 1;
      } else if (c == ';' || c == ']') {
        segment = i + 1;
      } else if (c == '{') {
        std::size_t end = 0;
        std::string_view word = WordAt(rest, i + 1, &end);
        FormKind kind;
        int rank;
        // The brace must close right after the word, so a braced phrase adds nothing.
        if (end < rest.size() && rest[end] == '}' && !word.empty() &&
            ReadMarkers(rest.substr(segment, i - segment), &kind, &rank)) {
          for (const std::string& h : heads) {
            if (word == "-men" && EndsWith(h, "man")) {
              // The shortened plural is expanded for each headword by itself: plowman gives
              // plowmen, ploughman gives ploughmen.
              add(h, Chop(h, 3) + "men", kind, rank);
            } else if (IsLetters(word)) {
              add(h, wordlists::Lower(word), kind, rank);
            }
          }
        }
      } else if (rest.compare(i, 4, " of ") == 0) {
        // A form's own entry: "imp. & p. p. of {Wend}", "compar. of Good".
        std::size_t from = i + 4;
        // The brace is optional here, as the reference may be a plain word.
        if (from < rest.size() && rest[from] == '{') ++from;
        std::size_t end = 0;
        std::string_view word = WordAt(rest, from, &end);
        FormKind kind;
        int rank;
        // The direction is reversed: the word after "of" is the base and the headwords are its
        // forms. An entry for Went with "imp. of {Wend}" stores wend as base and went as form.
        if (IsLetters(word) && ReadMarkers(rest.substr(segment, i - segment), &kind, &rank))
          for (const std::string& h : heads) add(wordlists::Lower(word), h, kind, rank);
      }
    }
  }
}

// Parse stores lower-case words, so base and form have to be lower-case to be found.
bool GcideForms::Names(const std::string& base, const std::string& form, FormKind kind) const {
  return m_forms.count(FormKey(base, form, kind)) != 0;
}

// Returns -1 when GCIDE does not name the form, which OrderForms takes as the sign to judge by the
// ending.
int GcideForms::Rank(const std::string& base, const std::string& form, FormKind kind) const {
  auto found = m_forms.find(FormKey(base, form, kind));
  return found == m_forms.end() ? -1 : found->second;
}

bool IsRegularVerbForm(const std::string& base, const std::string& form) {
  if (form == base + "s" || form == base + "es") return true;
  if (!base.empty() && form == base + base.back() + "es") return true;  // quiz: quizzes
  if (IsSuffixed(base, form, "ed") || IsSuffixed(base, form, "ing")) return true;
  // The final e is kept before -d and dropped before -ing: hope, hoped, hoping.
  if (EndsWith(base, "e") && (form == base + "d" || form == Chop(base, 1) + "ing")) return true;
  // Final -ie turns into y: die, dying.
  if (EndsWith(base, "ie") && form == Chop(base, 2) + "ying") return true;
  // The y changes only after a consonant: cry gives cried, while play does not give "plaied". The
  // size test protects the look at the letter before the y.
  if (EndsWith(base, "y") && base.size() > 1 && !IsVowel(base[base.size() - 2]) &&
      (form == Chop(base, 1) + "ied" || form == Chop(base, 1) + "ies"))
    return true;
  return false;
}

bool IsRegularPlural(const std::string& base, const std::string& form) {
  if (form == base + "s" || form == base + "es") return true;
  if (!base.empty() && form == base + base.back() + "es") return true;  // quiz: quizzes
  // No consonant is asked for before the y, unlike in the verb rule, so monies counts as a regular
  // plural of money.
  if (EndsWith(base, "y") && form == Chop(base, 1) + "ies") return true;
  return false;
}

bool IsRegularComparison(const std::string& base, const std::string& form) {
  // Covers the doubled consonant too: big, bigger, biggest. The rules below add the final e
  // (large, larger) and y (happy, happier).
  if (IsSuffixed(base, form, "er") || IsSuffixed(base, form, "est")) return true;
  if (EndsWith(base, "e") && (form == base + "r" || form == base + "st")) return true;
  if (EndsWith(base, "y") && (form == Chop(base, 1) + "ier" || form == Chop(base, 1) + "iest"))
    return true;
  return false;
}

std::string SpellingDifference(const std::string& british, const std::string& american) {
  // The differing middles, between the longest common start and end.
  std::size_t prefix = 0;
  while (prefix < british.size() && prefix < american.size() && british[prefix] == american[prefix])
    ++prefix;
  std::size_t suffix = 0;
  // The bounds stop the common end from overlapping the common start. For colour and color the
  // start is "colo" and the end "r", which leaves "u" against nothing.
  while (suffix < british.size() - prefix && suffix < american.size() - prefix &&
         british[british.size() - 1 - suffix] == american[american.size() - 1 - suffix])
    ++suffix;
  const std::string b = british.substr(prefix, british.size() - prefix - suffix);
  const std::string a = american.substr(prefix, american.size() - prefix - suffix);
  // The neighbouring letters are taken from the British word; '\0' stands for a word edge and
  // matches none of the letter tests below.
  const char before = prefix > 0 ? british[prefix - 1] : '\0';
  const char after = prefix + b.size() < british.size() ? british[prefix + b.size()] : '\0';
  if (b == "u" && a.empty() && before == 'o' && after == 'r') return "our/or";
  if (b == "re" && a == "er") return "re/er";
  // One letter differs in both groups, so the letter before it decides: analyse has y, organise
  // has i.
  if (b == "s" && a == "z") return before == 'y' ? "yse/yze" : "ise/ize";
  // Travelling the common start first, traveller and traveler share "travel", so the extra letter
  // is a single l preceded by an l.
  if ((b == "l" && a.empty() && before == 'l') || (b == "ll" && a == "l")) return "ll/l";
  if (b == "a" && a.empty() && after == 'e') return "ae/e";
  if (b == "o" && a.empty() && after == 'e') return "oe/e";
  if (b == "ue" && a.empty() && EndsWith(british, "ogue")) return "ogue/og";
  if (b == "c" && a == "s") return "ence/ense";
  if (b == "me" && a.empty() && EndsWith(british, "mme")) return "mme/m";
  if (b == "e" && a.empty()) return "e/-";
  // Pairs that fit no pattern, such as grey and gray, still get a label and so are not lost from
  // the table.
  return "other";
}

LanguageTables MakeLanguageTables(const wordlists::WordNetDb& wordnet,
                                  const wordlists::ScowlWordMap& scowl,
                                  const std::vector<wordlists::SpellingPair>& pairs,
                                  const GcideForms& gcide, const LanguageTableOptions& options) {
  using wordlists::WnPos;
  LanguageTables t;
  for (int p = 0; p < wordlists::kWnPosCount; ++p) {
    auto pos = static_cast<WnPos>(p);
    t.lemmas[p] = static_cast<long>(wordnet.Lemmas(pos).size());
    t.exceptionForms[p] = static_cast<long>(wordnet.Exceptions(pos).size());
  }
  for (const auto& [word, entry] : scowl) ++t.scowlWordsByLevel[entry.level];

  t.irregularVerbs =
      Irregulars(wordnet.Exceptions(WnPos::Verb), FormKind::kVerb, wordnet, scowl, gcide, options);
  for (FormRow& row : t.irregularVerbs) OrderForms(&row, FormKind::kVerb, gcide);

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
      // Both endings must fit the same stem, and the search goes on until a pair does, which lets
      // -us appear several times: genus, genera fails on "i" but matches "era".
      std::string sing = e.singular;
      if (EndsWith(s, sing) && p == Chop(s, sing.size()) + e.plural) return true;
    }
    return false;
  };
  LanguageTableOptions nounOptions = options;
  // Nouns get a limit 10 levels higher, in a copy so that verbs and comparisons keep the caller's.
  // It also widens the commonness test that trusted applies to the plural.
  nounOptions.commonLevel += 10;
  for (FormRow& row : Irregulars(wordnet.Exceptions(WnPos::Noun), FormKind::kPlural, wordnet, scowl,
                                 gcide, nounOptions)) {
    // The alphabetically first form alone decides the group of the whole row. This is a reference
    // into the row, so it must not be used once the row has been moved.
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
  t.irregularPlurals = {other, ves, classical};

  t.irregularComparisons = Irregulars(wordnet.Exceptions(WnPos::Adj), FormKind::kComparison,
                                      wordnet, scowl, gcide, options);
  for (FormRow& row : Irregulars(wordnet.Exceptions(WnPos::Adv), FormKind::kComparison, wordnet,
                                 scowl, gcide, options)) {
    // A word may be both adjective and adverb; its forms then go into one row instead of two.
    auto same = std::find_if(t.irregularComparisons.begin(), t.irregularComparisons.end(),
                             [&](const FormRow& r) { return r.word == row.word; });
    if (same == t.irregularComparisons.end()) {
      t.irregularComparisons.push_back(std::move(row));
    } else {
      // The set removes forms found in both lists but restores alphabetical order, so OrderForms
      // has to run after the merging.
      std::set<std::string> merged(same->forms.begin(), same->forms.end());
      merged.insert(row.forms.begin(), row.forms.end());
      same->forms.assign(merged.begin(), merged.end());
    }
  }
  // Adverb rows were appended at the end, so the list needs sorting again.
  std::sort(t.irregularComparisons.begin(), t.irregularComparisons.end(),
            [](const FormRow& a, const FormRow& b) { return a.word < b.word; });
  for (FormRow& row : t.irregularComparisons) OrderForms(&row, FormKind::kComparison, gcide);

  // Spellings: base forms only (a lemma on either side), grouped by kind.
  struct Kind {
    const char* key;
    const char* title;
    const char* note;
  };
  // The array's order is the order of the printed groups. Each key must equal a label that
  // SpellingDifference returns; pairs under a label not listed here would be left out silently.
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
  // Filled before the filters below, so a base word too rare for the table still keeps its derived
  // forms out.
  std::set<std::string> britishWords;
  for (const wordlists::SpellingPair& pair : pairs) britishWords.insert(pair.british);
  // A form made from a listed word by a regular ending (organised,
  // organising, organisingly from organise) adds nothing to the table.
  auto derived = [&](const std::string& word) {
    static const char* const kEndings[] = {"ed", "ing", "edly", "ingly", "s", "es", "ly"};
    for (const char* ending : kEndings) {
      if (!EndsWith(word, ending)) continue;
      std::string stem = Chop(word, std::string(ending).size());
      // The stem is also tried with its e restored: organised loses -ed to give "organis", and
      // "organise" is then found.
      if (britishWords.count(stem) || britishWords.count(stem + "e")) return true;
      if (stem.size() > 1 && stem.back() == stem[stem.size() - 2] &&
          britishWords.count(Chop(stem, 1)))
        return true;  // travelled
    }
    return false;
  };
  // Kind, then British word, then its American spellings. The ordered containers sort the rows and
  // merge repeated pairs.
  std::map<std::string, std::map<std::string, std::set<std::string>>> byKind;
  for (const wordlists::SpellingPair& pair : pairs) {
    if (!IsWord(pair.british) || !IsWord(pair.american)) continue;
    // The rarer of the two spellings decides, so both have to be common.
    if (std::max(pair.britishLevel, pair.americanLevel) > options.commonLevel) continue;
    if (!wordnet.IsLemma(pair.british) && !wordnet.IsLemma(pair.american)) continue;
    if (derived(pair.british)) continue;
    byKind[SpellingDifference(pair.british, pair.american)][pair.british].insert(pair.american);
  }
  for (const Kind& kind : kKinds) {
    auto found = byKind.find(kind.key);
    // A kind without pairs gets no group, whereas the three plural groups are kept even when
    // empty.
    if (found == byKind.end()) continue;
    FormGroup group{kind.title, kind.note, {}};
    for (auto& [british, americans] : found->second)
      group.rows.push_back({british, {americans.begin(), americans.end()}});
    t.spellings.push_back(std::move(group));
  }
  return t;
}

}  // namespace lexvra::docs

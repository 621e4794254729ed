// The tables of the language-information document (lxvendma.pdf), drawn
// from the word lists: irregular verbs, plurals and comparisons from
// WordNet's exception lists, British and American spellings from SCOWL,
// and counts of both. Platform-free; reads through lexvra_wordlists.
#pragma once

#include "tools/wordlists/Scowl.h"
#include "tools/wordlists/WordNet.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra::docs {

// A word and its irregular forms (or its other spellings).
struct FormRow {
  std::string word;
  std::vector<std::string> forms;
};

// Rows under a heading, with a line saying what they have in common.
struct FormGroup {
  std::string title;
  std::string note;
  std::vector<FormRow> rows;
};

struct LanguageTables {
  std::vector<FormRow> irregularVerbs;        // base -> irregular forms
  std::vector<FormGroup> irregularPlurals;    // Latin and Greek, -f to -ves, others
  std::vector<FormRow> irregularComparisons;  // adjectives and adverbs
  std::vector<FormGroup> spellings;           // British -> American, by kind of difference
  // Figures: lemmas and exception forms of each part of speech (noun, verb,
  // adjective, adverb), and SCOWL words first found at each size level.
  long lemmas[4] = {0, 0, 0, 0};
  long exceptionForms[4] = {0, 0, 0, 0};
  std::map<int, long> scowlWordsByLevel;
};

struct LanguageTableOptions {
  int commonLevel = 50;  // SCOWL level of the words a table lists
  int formLevel = 70;    // an irregular form must be this common at least
};

// Which inflection an irregular form is.
enum class FormKind { kVerb, kPlural, kComparison };

// The inflected forms GCIDE names: in the head of a word's entry ("Go, v.
// i. [imp. {Went}; p. p. {Gone} ...]", "Child, n.; pl. {Children}", "Good,
// a. [Compar. {Better}; superl. {Best}.]") and in the head of a form's own
// entry ("Geese, n., pl. of {Goose}", "Better, a.; compar. of Good").
// WordNet's exception lists hold forms that belong to another word or
// spelling (program: programmes; plowman: ploughmen; deeply: deeper); a
// form GCIDE names is one a table can trust.
class GcideForms {
 public:
  // Reads the dictd text of GCIDE (or an excerpt of it).
  void Parse(std::string_view text);
  // True when GCIDE names form as an inflection of base of that kind
  // (lower case).
  bool Names(const std::string& base, const std::string& form, FormKind kind) const;
  // Where the form stands among the forms of its word: 0 present tense
  // (he has), 1 past tense or comparative, 2 past tense and past
  // participle (or a plural), 3 past participle or superlative; -1 when
  // GCIDE does not name it.
  int Rank(const std::string& base, const std::string& form, FormKind kind) const;
  bool Empty() const { return m_forms.empty(); }

 private:
  // base + '\t' + form + '\t' + kind -> rank
  std::map<std::string, int> m_forms;
};

// True when form is what the regular rules of English spelling make of base
// for that part of speech (walk: walks, walked, walking; city: cities; big:
// bigger), so it does not belong in a table of irregular forms.
bool IsRegularVerbForm(const std::string& base, const std::string& form);
bool IsRegularPlural(const std::string& base, const std::string& form);
bool IsRegularComparison(const std::string& base, const std::string& form);

// Kind of difference between a British and an American spelling: one of
// "our/or", "re/er", "ise/ize", "yse/yze", "ll/l", "ae/e", "oe/e",
// "ogue/og", "ence/ense", "mme/m", "e/-", or "other".
std::string SpellingDifference(const std::string& british, const std::string& american);

// Builds the tables from the loaded WordNet lists and SCOWL's words (with
// levels) and spelling pairs. An irregular form of WordNet's exception
// lists is kept when GCIDE names it as a form of that word, or else when
// SCOWL has it among the common words (commonLevel) and it is not a
// regular form of another WordNet word (programmes of programme, cryings
// of crying, ploughmen of ploughman, deeper of deep) nor, for a plural, a
// verb form of its own word (crying). Forms read in their order: past
// tense before past participle, comparative before superlative.
LanguageTables MakeLanguageTables(const wordlists::WordNetDb& wordnet,
                                  const wordlists::ScowlWordMap& scowl,
                                  const std::vector<wordlists::SpellingPair>& pairs,
                                  const GcideForms& gcide,
                                  const LanguageTableOptions& options = {});

}  // namespace lexvra::docs

// The tables of the language-information document (lxvendma.pdf), drawn
// from the word lists: irregular verbs, plurals and comparisons from
// WordNet's exception lists, British and American spellings from SCOWL,
// and counts of both. Platform-free; reads through lexvra_wordlists.
#pragma once

#include "tools/wordlists/Scowl.h"
#include "tools/wordlists/WordNet.h"

#include <map>
#include <string>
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
// levels) and spelling pairs.
LanguageTables MakeLanguageTables(const wordlists::WordNetDb& wordnet,
                                  const wordlists::ScowlWordMap& scowl,
                                  const std::vector<wordlists::SpellingPair>& pairs,
                                  const LanguageTableOptions& options = {});

}  // namespace lexvra::docs

// Regular English inflections of a lemma, as candidates: every spelling
// the usual rules could give (plural -s/-es/-ies, -men for -man; verb -s, -ed, -ing with
// e-dropping and consonant doubling; comparative and superlative -er,
// -est). Callers keep only the candidates a word list knows, so the rules
// may over-generate. Irregular forms come from WordNet's exception lists.
#pragma once

#include "tools/wordlists/WordNet.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra::data {

// The data builders use the WordNet reader's types as their own.
using wordlists::kWnPosCount;
using wordlists::WnPointer;
using wordlists::WnPos;
using wordlists::WnPosName;
using wordlists::WnSense;
using wordlists::WnSynset;
using wordlists::WnWord;
using wordlists::WordNetDb;

// Candidates for a lower-case single word of letters; none for anything
// else (phrases, words with digits or punctuation). Adverbs have none.
std::vector<std::string> RegularInflections(const std::string& lemma, WnPos pos);

// What an irregular verb form is to its verb.
enum class VerbForm {
  Unknown,
  Present,            // am, is, are, has, does
  Past,               // went, saw
  PastAndParticiple,  // got, laid
  Participle,         // gone, seen
  PresentParticiple,  // being, running
};

// A verb's irregular forms in the order a dictionary gives them: present
// forms, past tense, past participle, then the -ing form (am, is, are,
// was, were, been, being; went, gone; began, begun, beginning). told(form)
// says what a source knows of a form (GCIDE's "imp. of {Go}"), or Unknown;
// unknown forms are judged by their spelling (-ing; a past participle in
// -en, -wn, -rn, -ne or -ain, or with u where another form has a: begun,
// began). Forms of one kind keep the order they came in.
std::vector<std::string> OrderVerbForms(const std::vector<std::string>& forms,
                                        const std::function<VerbForm(const std::string&)>& told);

// What form is to base as a reader is told it: "plural", "past tense",
// "past participle", "past tense and past participle", "present
// participle", "third person singular present", "present tense" (are),
// "comparative", "superlative". told is what a source knows of a verb
// form (GCIDE's "imp. of"), or Unknown; otherwise the verb's irregular
// forms (its exception list) and the form's spelling decide, as for
// OrderVerbForms.
std::string FormName(const std::string& form, const std::string& base, WnPos pos, VerbForm told,
                     const std::vector<std::string>& irregular);

// The forms of a word: the word itself, its inflections and irregular
// forms, lower case.
using FormsFn = std::function<std::vector<std::string>(const std::string& word)>;

// True when text (an example) holds phrase or a form of it: the phrase's
// words in their order, each as written or as one of formsOf(word) (made
// up, tin cans), with up to three other words between them (pick the kids
// up); the phrase's stand-ins take any words: one's a possessive (made up
// her mind), oneself a reflexive, someone and something one to four words.
// Case does not matter.
bool HoldsPhrase(std::string_view text, const std::string& phrase, const FormsFn& formsOf);

}  // namespace lexvra::data

// Regular English inflections of a lemma, as candidates: every spelling
// the usual rules could give (plural -s/-es/-ies, -men for -man; verb -s, -ed, -ing with
// e-dropping and consonant doubling; comparative and superlative -er,
// -est). Callers keep only the candidates a word list knows, so the rules
// may over-generate. Irregular forms come from WordNet's exception lists.
#pragma once

#include "tools/wordlists/WordNet.h"

#include <string>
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

}  // namespace lexvra::data

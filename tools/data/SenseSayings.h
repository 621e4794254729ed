// Heteronyms said otherwise by sense, not only by part of speech: the bow
// of a ship and an actor's bow (/baʊ/) beside the bow of a violin (/bəʊ/),
// tear the rip (/tɛː/) beside the tear one sheds (/tɪə/), close the end of
// something (/kləʊz/), bass the fish (/bas/), row the quarrel (/raʊ/),
// content the contentment (/kənˈtɛnt/), wound the coiled (/waʊnd/), and
// the forms that lead on to another word said otherwise (wound of wind,
// dove of dive). A table written for the dictionary, each entry checked
// against GCIDE's respelling of the homograph it means; the builder reads
// each reading as espeak-ng phonemes (docs/pronunciation.md).
// Platform-free; nothing throws.
#pragma once

#include "tools/data/Inflection.h"

#include <string_view>

namespace lexvra::data {

// The phonemes of word's sense in part pos whose definition holds one of
// the table's words for it ("vessel" for the bow of a ship), or of its whole
// part when the table names none; nullptr when the table says nothing.
const char* SensePhonemes(std::string_view word, WnPos pos, std::string_view definition);

// A form said otherwise than its own headword: its phonemes as a form of
// base (wound of wind: w'aUnd) and what form it is when its verb's forms
// do not tell ("past tense": dove beside dived), or "".
struct FormSaying {
  const char* form;
  const char* base;
  const char* phonemes;
  const char* name;
  const char* gcide;  // the respelling it was checked against
};
// The table's saying of word as a form of base, or nullptr.
const FormSaying* FormSayingOf(std::string_view word, std::string_view base);

}  // namespace lexvra::data

// A headword as the dictionary says it in one reading: alone (the head of
// an entry), or as one part of speech, for the words whose pronunciation
// changes with it (tear the noun /tɪə/, the verb /tɛː/). espeak-ng says one
// spelling one way when it stands alone, but reads many such words by their
// place in a sentence ("to record", "a record"), so a part's reading is
// espeak-ng's pronunciation of the word after a word that tells the part.
// Where espeak-ng still errs, a small table written for the dictionary
// (Readings.cpp, each entry checked against GCIDE's respelling) gives the
// phonemes. See docs/pronunciation.md.
#pragma once

#include "format/Status.h"
#include "tools/pron/Pronouncer.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexvra::pron {

enum class Reading { Alone, Noun, Verb, Adjective, Adverb };

// One reading of a word: what the entry shows and what its recording says.
struct SaidWord {
  std::string markup;  // in the pronunciation alphabet (the content of tag 33)
  std::string spoken;  // a line of the sound list that says it: the word
                       // itself, or espeak-ng phonemes as "[[t'i@3]]"
};

// A correction: espeak-ng phonemes for word in one reading (Alone: in
// every reading the table has no other entry for).
struct Correction {
  const char* word;
  Reading reading;
  const char* phonemes;  // espeak-ng's phoneme names, as Pronouncer::Phonemes writes them
  const char* gcide;     // GCIDE's respelling it was checked against
};
const std::vector<Correction>& Corrections();

// The table's phonemes for word in reading, or nullptr when it has none.
const char* CorrectedPhonemes(std::string_view word, Reading reading);

// word in reading: the table's phonemes when it has an entry; else, for a
// part of speech and a word of letters alone, espeak-ng's phonemes of the
// word after "the" (noun), "to" (verb) or "is" (adjective); else espeak-ng's
// own pronunciation of the word (spoken as the word itself). kNotFound when
// espeak-ng gives nothing; REQUIRES: pronouncer is open.
Status Say(Pronouncer& pronouncer, std::string_view word, Reading reading, SaidWord* out);

}  // namespace lexvra::pron

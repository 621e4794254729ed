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

// The table of main stresses that CMU's pronouncing dictionary and GCIDE
// put on another syllable than espeak-ng (stress-corrections.txt, written by
// check_pronunciations.py and built into the program): word -> syllable of
// the main stress, from 0; -1 for a word without an entry.
int CorrectedMainStress(std::string_view word);
// The number of words in that table.
std::size_t StressCorrectionCount();
// The text of that table as built into the program.
std::string_view BuiltInStressCorrections();

// espeak-ng phonemes with exactly one primary stress in each word (words
// separated by spaces): of several primaries the last stays and the others
// become secondary (anticipation: ant,IsIp'eIS@n), and a word with only
// secondary stress has its first made primary (any: 'Eni), and a word with
// no mark at all has its first vowel stressed.
std::string WithOnePrimaryStress(std::string_view phonemes);

// One word's phonemes with the main stress moved to syllable `syllable`
// (from 0, as MainStressSyllable counts), the word said otherwise alike: the
// first placing of the mark before a vowel that espeak-ng reads with the
// main stress there, on a full vowel and in as many syllables. "" when no
// placing does. REQUIRES: pronouncer is open.
std::string WithMainStressOn(Pronouncer& pronouncer, std::string_view phonemes, int syllable);

// word in reading: the table's phonemes when it has an entry; else, for a
// part of speech and a word of letters alone, espeak-ng's phonemes of the
// word after "the" (noun), "to" (verb) or "is" (adjective); else espeak-ng's
// own pronunciation of the word (spoken as the word itself). Either way with
// one primary stress in each word (WithOnePrimaryStress), alone on the
// syllable the stress table names (WithMainStressOn), and spoken as those
// phonemes when the stress was mended. kNotFound when espeak-ng gives
// nothing; REQUIRES: pronouncer is open.
Status Say(Pronouncer& pronouncer, std::string_view word, Reading reading, SaidWord* out);

}  // namespace lexvra::pron

// How GCIDE says a homograph, as far as its entry tells: the syllable that
// bears the main stress, from the first respelling in parentheses when it
// marks one (p[~e]r*f[e^]kt" or p[~e]r"f[e^]kt: the second), else from the
// syllabified form between the backslashes (Rec"ord: the first; Re*cord":
// the second; Ref`use, marked only with the lighter accent: the first), and
// the respelling without its stress marks (t[=e]r, t[^a]r). The builder
// compares the sayings of one spelling's homographs to find the words
// pronounced otherwise in another part of speech (docs/dictionary-style.md,
// "Pronunciations"). Platform-free; nothing throws.
#pragma once

#include "tools/data/Gcide.h"

#include <cstdint>
#include <string>

namespace lexvra::data {

struct GcideSaying {
  int syllables = 0;       // syllables of the syllabified form
  int stressed = -1;       // the one with the main stress (from 0), or -1 when unmarked
  std::string respelling;  // the first respelling, stress marks dropped; "" for none
                           // or one with a character GCIDE lost
  // True when the saying tells anything: a stress among two syllables or
  // more, or a respelling.
  bool Tells() const { return (syllables >= 2 && stressed >= 0) || !respelling.empty(); }
};

// The saying of entry n of db. GCIDE respells a run of entries of one part
// of speech once ("Tear \Tear\ (t[^a]r), v. t." then "Tear \Tear\, v. i."):
// an entry without a respelling takes that of the entry just before it
// when both have the same syllabified form and part of speech.
// REQUIRES: n < db.Entries().size().
GcideSaying SayingOf(const GcideDb& db, uint32_t n);

// What two sayings tell of two homographs: two pronunciations (the stress
// on another syllable of a word of as many syllables, or two different
// respellings), one (the same respelling, the stress not told apart), or
// too little to say (a respelling missing: the stress alone does not tell
// excuse the noun from excuse the verb).
enum class Comparison { Different, Alike, Unknown };
Comparison Compare(const GcideSaying& a, const GcideSaying& b);

// espeak-ng phonemes for a saying of one syllable, from its respelling
// ("l[e^]d" gives "l'Ed", "bou" "b'aU", "t[=e]r" "t'i@"), for the senses of
// one part of speech said two ways, which espeak-ng cannot tell apart; ""
// for a longer word, no respelling or a letter this reading does not know.
std::string OneSyllablePhonemes(const GcideSaying& saying);

}  // namespace lexvra::data

// The dictionary's pronunciation alphabet and the mapping of espeak-ng's
// British English IPA onto it. No espeak-ng needed: these functions work on
// IPA text, so they can be used (and tested) on stored IPA.
//
// The alphabet is the kind "2" rows of the special-character table ("&pl" to
// "&sm"): IPA vowels and consonants, length and stress marks, and letters.
// Sounds it has no row for are approximated (for instance the vowel of
// "nurse", espeak's ɜː, is written əː; the r sound ɹ is written r) or
// dropped (the glottal stop). The full table is in docs/pronunciation.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexvra::pron {

// Converts IPA (UTF-8, as espeak-ng writes it) into the alphabet's markup:
// a string of kind "2" codes ("&qi", ...) and plain lower-case ASCII letters
// for sounds the alphabet writes with plain letters it has no row for.
// Besides mapping each symbol it
//  - moves each stress mark from before the stressed vowel (espeak-ng's
//    place) to the start of its syllable (the longest English onset before
//    the vowel), as dictionaries print it: hˈapi -> ˈhapi;
//  - drops the stress mark of a word with a single syllable: ɹˈʌn -> rʌn;
//  - writes the space between words as the narrow blank "&qa".
// Unknown characters are dropped. Never fails; "" gives "".
std::string IpaToMarkup(std::string_view ipa);

// The syllables of one word's markup, as the alphabet counts them (a run
// of vowels is one syllable, aɪə two as IpaToMarkup counts it, and a long vowel
// ends its syllable: iːə is two), and the syllable the main stress
// mark stands before, from 0 (-1 when there is none, or when the markup
// holds more than one word). *full is false when that syllable's vowel is
// a bare schwa, which bears no stress. syllables and full may be null.
int MainStressSyllable(std::string_view markup, int* syllables, bool* full);

// The characters a markup string shows, in UTF-8: each special-character
// code becomes the character the table shows for it, anything else is
// copied. Used by the documents and for reading markup in tests.
std::string MarkupToUnicode(std::string_view markup);

// IpaToMarkup followed by MarkupToUnicode: the pronunciation as a reader of
// the dictionary sees it, in Unicode.
std::string IpaToDisplay(std::string_view ipa);

// One row of the mapping: an IPA symbol (or sequence) that espeak-ng's
// British English voice writes, the markup it becomes, and an example.
struct IpaMapping {
  const char* ipa;      // UTF-8, e.g. "ɜː"
  const char* markup;   // e.g. "&qi&qh", or "" when the symbol is dropped
  const char* example;  // an English word where espeak-ng writes it
  const char* note;     // "" or why it is approximated or dropped
};

// Every IPA symbol the mapping knows, in the order the pronunciation key
// lists them (vowels, diphthongs, consonants, marks).
const std::vector<IpaMapping>& IpaMappings();

// One row of the pronunciation key: a sound or mark as the alphabet writes
// it (one code, or a few for a long vowel or diphthong), what it shows, a
// word that has it, and espeak-ng's IPA for that word.
struct KeySymbol {
  const char* markup;      // "&qi", "&qj&qh"
  const char* shows;       // UTF-8, "ə", "ɑː"
  const char* example;     // "about"
  const char* exampleIpa;  // "ɐbˈa͡ʊt"
  const char* group;       // "vowel", "consonant", "mark"
};

// The pronunciation key: the sounds of British English in the alphabet,
// each with an example word; every code IpaToMarkup writes for the British
// voice appears in it.
const std::vector<KeySymbol>& PronunciationKey();

}  // namespace lexvra::pron

// Spelling suggestions: for a word that finds no entry, the headwords
// closest to it, so that "recieve" offers receive. The candidates are every
// headword and every form of the word index written in letters alone (an
// inflection such as occurred leads to its entry, occur); each is folded as
// the search bar folds headwords (case, accents and punctuation), like the
// typed word.
//
// Closeness is an edit distance with transpositions, counted in halves of an
// edit: a letter inserted, deleted or replaced, or two neighbours swapped,
// costs 2; the slips writers make most cost 1: one vowel for another
// (seperate), a letter doubled or left single (untill, accomodate), two
// vowels swapped (recieve). Words within 4 halves (two full edits; 2 for a
// word of up to three letters) are found by walking a trie of the folded
// candidates; words with the typed word's sound-alike key
// (engine/SoundAlike.h) are found through that key at any distance, and
// count half an edit closer. The suggestions are ranked by that closeness,
// then headwords before forms, then by how common the headword is (the
// commonness byte of its attribute word, docs/file-format.md), then entry
// order; one suggestion an entry.
//
// The candidates, sorted and laid out for the walk, are the suggestion
// index (engine/SuggestionIndex.h). The compiler stores it in the file as
// its suggestion section; Build reads it from there, or builds it from the
// headword keys and the word index of a file without one, with the same
// result.
//
// Lives beside the headword search because it is a search over the same
// headword keys and word index, folded the same way, and the program and the
// command-line tool both ask it. Platform-free; nothing throws.
#pragma once

#include "engine/DictionaryFile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lexvra {

// Bits of the attribute word that the suggestions read
// (docs/file-format.md, Attribute table).
constexpr uint32_t kAttrNoSuggestion = 1u << 23;  // never offered as a suggestion
constexpr int kAttrCommonnessShift = 24;          // bits 24..31: how common, 0 unknown
constexpr uint32_t kAttrCommonnessMask = 0xFFu << kAttrCommonnessShift;
inline uint8_t AttrCommonness(uint32_t attributes) {
  return uint8_t(attributes >> kAttrCommonnessShift);
}

constexpr int kMaxSuggestions = 8;

struct Suggestion {
  int32_t entry = -1;  // the entry it shows
  // The headword key or the form, as the dictionary writes it (special
  // characters as codes), cut to 90 bytes; NUL-terminated.
  char text[kKeyBufferSize] = {};
  uint8_t distance = 0;  // in halves of an edit, before the sound-alike bonus
  bool soundsAlike = false;
  bool form = false;  // a form of the word index, not the entry's headword
};

class SpellingSuggester {
 public:
  SpellingSuggester();
  ~SpellingSuggester();
  SpellingSuggester(const SpellingSuggester&) = delete;
  SpellingSuggester& operator=(const SpellingSuggester&) = delete;

  // How Build takes the suggestion section of a file that has one.
  enum class Section {
    Read,  // read into memory (1.3 MB on the default data, about a millisecond)
    // Mapped from the file, for a caller that asks for suggestions once and
    // ends (the command-line tool): only the pages a word needs are read.
    // Not for a program that keeps the suggester while the file may be
    // rewritten in place.
    Map,
  };

  // Takes the candidates from the suggestion section of dict when it has a
  // sound one; otherwise reads the headword keys, the word index and the
  // attribute table and builds them (tens of milliseconds on the default
  // data). 0; 5 when no file is open; 6 when a read fails; 7 when memory
  // runs out. On failure the suggester holds nothing. The suggester needs
  // nothing of dict afterwards.
  DictResult Build(DictionaryFile& dict, Section section = Section::Read);
  bool Ready() const;
  void Clear();
  // Whether Build took the candidates from the file's suggestion section.
  bool FromSection() const;

  // Up to capacity suggestions for typed text (Windows-1252, folded with the
  // typed-text fold), best first, in out[0 ..]; returns how many. None for
  // a fold that is empty or holds "*" or "?", or before Build. A candidate
  // equal to the word (distance 0) comes first: callers ask only for words
  // that found no entry. REQUIRES: out holds capacity suggestions.
  int Suggest(const char* typed, Suggestion* out, int capacity) const;

  // Candidates held (headwords and forms), for tests and measurements.
  std::size_t CandidateCount() const;

  // Test hook: the trie walk computes its rows a byte at a time, as on a
  // processor without SSE2; suggestions must not depend on it.
  void TEST_SetPlainRows(bool on);

 private:
  struct Index;
  std::unique_ptr<Index> m_index;
};

// The weighted distance described above between two folded keys, in
// halves, or limit + 1 when it is above limit.
int SpellingDistance(const char* a, const char* b, int limit);

// The suggestion section the compiler stores in a dictionary file
// (docs/file-format.md): the suggestion index built from the file's
// headword keys, word index and attribute table, as Build builds it for a
// file without one. Statuses as Build. lexvra-cli verify compares it with
// the section a file carries.
DictResult BuildSuggestionSection(DictionaryFile& dict, std::vector<uint8_t>* section);

}  // namespace lexvra

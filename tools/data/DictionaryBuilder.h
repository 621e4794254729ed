// Builds the default dictionary from open data: WordNet 3.0 for the
// headwords, senses, examples, synonyms, antonyms, related words,
// derivatives and phrases; GCIDE for etymologies and for the common words
// WordNet lacks (the, of, and, he, because, with ...); SCOWL for which forms
// exist and which words are common; a pronunciation callback for the
// pronunciation of every headword. The result is a DictSource (entry texts
// in headword-list order, their headword keys, the word index) ready for
// the dictionary writer, and the ordered list of sounded words.
// The entry structure is documented in docs/dictionary-style.md.
// Platform-free; nothing throws.
#pragma once

#include "format/Status.h"
#include "tools/compiler/DictWriter.h"
#include "tools/data/FunctionWords.h"
#include "tools/data/Gcide.h"
#include "tools/data/Inflection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lexvra::data {

// An irregular inflection from WordNet's exception lists: form of base.
struct InflectionException {
  std::string form;  // lower case, spaces for underscores
  std::string base;
  WnPos pos = WnPos::Noun;
};

// An accented spelling (UTF-8) of a word WordNet writes plain; pos >= 0
// limits it to that part of speech (résumé the noun, resume the verb).
struct AccentedSpelling {
  std::string word;
  int pos = -1;  // a WnPos, or -1 for every part of speech
};
// Plain spelling (cafe, deja vu) -> its accented spelling.
using AccentedSpellings = std::unordered_map<std::string, AccentedSpelling>;

// What the word lists say about words.
struct WordFacts {
  // SCOWL: each word as spelled, with the lowest size level it appears at
  // (10 most common ... 95).
  std::unordered_map<std::string, int> scowlLevel;
  // SCOWL's abbreviations (DNA, UK, Mrs) with their lowest level: kept
  // apart, as they only tell which names are common enough for an entry.
  std::unordered_map<std::string, int> abbreviationLevel;
  // British and American spellings of the same word (colour, color).
  std::vector<std::pair<std::string, std::string>> spellingPairs;
  std::vector<InflectionException> exceptions;
  // True when the word is a WordNet lemma or an inflection of one (then it
  // is not one of the "words WordNet lacks"). May be empty: only lemmas and
  // exception forms are recognised then.
  std::function<bool(const std::string& word)> isLemmaOrInflection;
  // Offensive words (lower case): they get no recording.
  std::unordered_set<std::string> offensive;
  // Function words written for the dictionary (FunctionWords.h): shown in
  // place of GCIDE's senses of the same words; a word without an entry
  // (can't, I'm) gets one.
  std::vector<WrittenPart> writtenParts;
  // The supplement of today's English (FunctionWords.h): new words get
  // entries of their own, new senses join the word's part of speech, and
  // its phrases are shown under the entries they name.
  std::vector<WrittenPart> modernParts;
  // Accented spellings that become the headwords and phrase titles of
  // their plain spellings (AccentedWords.h).
  AccentedSpellings accented;
};

// A headword's pronunciation in one reading: in the pronunciation alphabet
// (the content of tag 33, "" when there is none) and what its recording
// says (a sound-list line: the word itself, or "[[phonemes]]"; "" for the
// word itself).
struct Pronunciation {
  std::string markup;
  std::string spoken;
};
// The reading of a headword alone (the entry's head) ...
constexpr int kReadAlone = -1;
// ... or as one part of speech (a WnPos), for the words said otherwise in
// another part (tear the noun, tear the verb).
using PronounceFn = std::function<Pronunciation(const std::string& word, int pos)>;
// Progress of a long step: done out of total items.
using ProgressFn = std::function<void(const char* step, std::size_t done, std::size_t total)>;

struct BuilderOptions {
  int32_t maxEntries = 65800;  // the format's limit; the build fails above it
  // The entries planned: the rarest optional lemmas (untagged words of
  // SCOWL level 80 and 95, then common names and phrases) become phrases of
  // another entry above it; capitalised homographs are split off while below it.
  int32_t targetEntries = 65750;
  std::size_t maxEntryBytes = 30000;  // phrases beyond this are left out of an entry
  int maxSensesPerPart = 39;          // sense pictures exist for 1..39
  int commonLevel = 50;               // SCOWL level of words that get a recording
  int functionWordLevel = 35;         // SCOWL level of words that get GCIDE's function senses
  std::string extraNotice;            // more licence text for the "Lexivara" entry (plain UTF-8)
};

struct BuildStats {
  std::size_t entries = 0;
  std::size_t wordnetEntries = 0;
  std::size_t gcideOnlyEntries = 0;    // common words WordNet lacks
  std::size_t gcideFunctionParts = 0;  // GCIDE parts of speech added to entries
  std::size_t writtenParts = 0;        // parts of speech written for the dictionary
  std::size_t modernEntries = 0;      // entries of words only the supplement of today's English has
  std::size_t modernSenses = 0;       // senses written for that supplement
  std::size_t writtenPhrases = 0;     // phrases written for the dictionary
  std::size_t accentedHeadwords = 0;  // entries headed by an accented spelling (café)
  std::size_t homographSplits = 0;    // capitalised entries split off (china, China)
  std::size_t commonNameEntries =
      0;                        // names and phrases with an entry of their own (DNA, New York)
  std::size_t heldForRoom = 0;  // optional lemmas held as phrases to stay within targetEntries
  std::size_t senses = 0;       // numbered senses, phrases included
  std::size_t crossReferences = 0;
  std::size_t phrases = 0;
  std::size_t phrasalVerbs = 0;
  std::size_t phrasesLeftOut = 0;  // over an entry's size budget
  std::size_t heldPhrases = 0;     // names and phrases held by an entry not of their first word
  std::size_t leftOut = 0;         // lemmas without an entry and without a fitting home
  std::size_t heldAsSynonyms = 0;  // lemmas found only among the synonyms of their meaning
  std::size_t derivatives = 0;
  std::size_t origins = 0;
  std::size_t originsUncertain = 0;  // left out: homographs the senses could not tell apart
  std::size_t pronunciations = 0;
  std::size_t heteronymParts = 0;   // parts of speech with a pronunciation of their own
  std::size_t heteronymSenses = 0;  // senses with a pronunciation of their own
  std::size_t indexRecords = 0;
  std::size_t indexReferences = 0;  // entry numbers in all records
  std::size_t sounds = 0;
  std::size_t textBytes = 0;  // entry texts, undecoded
  std::size_t largestEntryBytes = 0;
  std::string largestEntry;
};

struct BuiltDictionary {
  DictSource source;
  std::vector<std::string> soundWords;  // sound i is soundWords[i] (UTF-8)
  BuildStats stats;
};

// Builds the whole dictionary. gcide may be null (no origins, no GCIDE-only
// words). Fails with kLimit when the entries would not fit the format, and
// kInvalidInput naming the entry whose text is malformed.
Status BuildDefaultDictionary(const WordNetDb& wordnet, const GcideDb* gcide,
                              const WordFacts& facts, const PronounceFn& pronounce,
                              const BuilderOptions& options, const ProgressFn& progress,
                              BuiltDictionary* out);

// True for the words that join a verb in a phrasal verb (up, off, out, ...).
bool IsParticle(const std::string& word);

}  // namespace lexvra::data

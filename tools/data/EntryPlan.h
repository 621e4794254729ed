// Planning the default dictionary's entries: which words become entries
// (WordNet's lemmas, the common words only GCIDE has, capitalised
// homographs split off, the "Lexivara" entry), their headword-list order
// and homograph numbers, which headwords get a recording, and which
// entry holds each phrase. The plan is what the entry writer and the word
// index read; neither changes it. Platform-free; nothing throws.
#pragma once

#include "tools/data/DictionaryBuilder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lexvra::data {

struct PlannedEntry {
  enum class Kind { WordNet, Gcide, About };
  Kind kind = Kind::WordNet;
  std::string headword;                // plain text
  std::string key;                     // markup
  std::string lemma;                   // WordNet lemma in lower case ("" for GCIDE-only words)
  int formFilter = 0;                  // 0 every sense; 1 the lower-case form's; 2 the other forms'
  int onlyPos = -1;                    // a WnPos: only its senses (résumé), or -1
  int exceptPos = -1;                  // a WnPos: all senses but its (resume), or -1
  std::vector<uint32_t> gcideParts;    // GCIDE entries shown as parts of speech
  std::vector<uint32_t> writtenParts;  // WordFacts::writtenParts shown first, in place of GCIDE's
  std::vector<uint32_t> modernParts;   // WordFacts::modernParts: today's senses and parts
  bool modern = false;                 // a word only the supplement of today's English has
  bool functionFirst = false;          // show the GCIDE parts before WordNet's
  uint32_t tagCount = 0;
  int homograph = 0;
  bool sounded = false;      // gets a recording (numbered as the entries are written)
  bool split = false;        // one of a homograph pair split by capitalisation
  bool capitalHead = false;  // headed by the capitalised spelling readers use (OK), all its senses
  // -1: always an entry. Otherwise how rare the lemma is, as a SCOWL
  // level (0 for a tagged phrase or name): when the dictionary is full, the
  // rarest such entries give way and become phrases of another entry.
  int rank = -1;
};

struct EntryPlan {
  std::vector<PlannedEntry> entries;                              // in headword-list order
  std::unordered_map<std::string, int32_t> exact;                 // headword -> entry
  std::unordered_map<std::string, std::vector<int32_t>> byLower;  // lower-case headword -> entries
  std::vector<std::vector<std::string>> phrasesOf;                // entry -> phrase lemmas it holds
  // What a phrase shown under an entry that is not one of its words tells
  // of it there ("genus of the guava", "a physicist").
  std::unordered_map<std::string, std::string> relationOf;
  // entry -> the lemmas without an entry it shows only among the synonyms
  // of a meaning (Princess Diana in Diana), found there by the word index.
  std::vector<std::vector<std::string>> synonymsOf;
  // entry -> the phrases written for the dictionary it shows (look forward to).
  std::vector<std::vector<const WrittenPart*>> writtenPhrasesOf;
  // A WordNet phrase (lower case) -> the senses written for it (today's,
  // or of a phrase of function words), shown with its own.
  std::unordered_map<std::string, std::vector<const WrittenPart*>> modernOfPhrase;

  // The entry of word: its exact headword, else the lower-case entry of
  // its lower-case spelling, else the first capitalised one; -1 for none.
  // An accented headword (café) is found by its plain spelling too.
  int32_t EntryFor(const std::string& word) const;
};

// Plans every entry. Adds the planning figures to *stats (entries by kind,
// function parts, homograph splits, sounds). Fails when the dictionary
// would hold more than options.maxEntries entries.
Status PlanEntries(const WordNetDb& db, const GcideDb* gcide, const WordFacts& facts,
                   const BuilderOptions& options, EntryPlan* plan, BuildStats* stats);

// The WordNet senses an entry shows (all of its lemma's, or one side of a
// split homograph pair or of a plain and accented pair).
std::vector<WnSense> SensesOf(const WordNetDb& db, const PlannedEntry& p);

// Irregular forms from WordNet's exception lists by base: base -> (form,
// part of speech), sorted.
using ExceptionsByBase =
    std::unordered_map<std::string, std::vector<std::pair<std::string, WnPos>>>;
ExceptionsByBase GroupExceptions(const std::vector<InflectionException>& exceptions);

// Small word tests the builder's units share.
bool HasUpper(std::string_view s);
bool IsLowerAlpha(std::string_view s);
// The words of a phrase, split at spaces and hyphens.
std::vector<std::string> SplitWords(const std::string& phrase);
// The label shown for a GCIDE part that is a function part of speech
// (pronoun, preposition, article ...), or "".
std::string FunctionPartLabel(const GcideEntry& e);
// The label shown for any GCIDE part of speech, or "" when none fits.
std::string GcideLabel(const std::string& pos);
// The base word of a GCIDE entry that only names another word's form
// ("imp. of {Can}" gives "can"), or "".
std::string InflectionBase(const GcideEntry& e);

}  // namespace lexvra::data

// A small reader of the WordNet 3.0 database of Debian's package
// wordnet-base (/usr/share/wordnet): the lemmas of each part of speech
// (index.noun, index.verb, index.adj, index.adv), the exception lists of
// irregular inflections (noun.exc, verb.exc, adj.exc, adv.exc), and the
// lemmas whose every sense lies in the usage domains "obscenity" or "ethnic
// slur" (found through the ";u" domain pointers of data.noun, data.verb,
// data.adj and data.adv). It reads no glosses and keeps no synsets; the full
// reader of the dictionary builder does that.
//
// Lemmas are lower case, as the index files give them, with the index's
// underscores turned into spaces ("ice cream"). Words passed in are expected
// in the same form.
//
// Typical use:
//   WordNetLite wn;
//   std::string error;
//   if (wn.Load(kWordNetDir, &error) != WordListStatus::kOk) { report error }
//   wn.IsLemmaOrInflection("geese")  // true: noun.exc maps it to goose
//   wn.IsOffensive("kikes")          // true
#pragma once

#include "WordListFiles.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace lexvra::wordlists {

constexpr const char* kWordNetDir = "/usr/share/wordnet";
constexpr const char* kWordNetPackage = "wordnet-base";

enum class WordNetPos { kNoun = 0, kVerb = 1, kAdjective = 2, kAdverb = 3 };
constexpr int kWordNetPosCount = 4;

// "noun", "verb", "adj", "adv": the file-name part of each part of speech.
const char* WordNetPosName(WordNetPos pos);

class WordNetLite {
 public:
  // Reads the twelve files of dir. Any missing file gives kMissing with a
  // message naming wordnet-base; a line that breaks the format gives
  // kMalformed naming the file and line. On failure the object is empty.
  [[nodiscard]] WordListStatus Load(const std::string& dir, std::string* error);

  // Lemmas of one part of speech, sorted.
  const std::set<std::string>& Lemmas(WordNetPos pos) const;
  bool IsLemma(const std::string& word, WordNetPos pos) const;
  // A lemma of any part of speech.
  bool IsLemma(const std::string& word) const;

  // Irregular inflections of one part of speech: inflected form -> base
  // forms, as the .exc file lists them (spaces for underscores).
  const std::multimap<std::string, std::string>& Exceptions(WordNetPos pos) const;

  // The lemmas of pos that word is an inflection of, or that it is: word
  // itself when a lemma, the bases its exception list gives, and the bases
  // that the regular endings give (nouns: -s -ses -xes -zes -ches -shes
  // -men -ies; verbs: -s -ies -es -ed -ing; adjectives: -er -est), each kept
  // only when it is a lemma of pos. Sorted, without duplicates.
  std::vector<std::string> BaseForms(const std::string& word, WordNetPos pos) const;

  // True when word is a lemma of any part of speech or an inflection of one.
  bool IsLemmaOrInflection(const std::string& word) const;

  // Lemmas all of whose senses, in every part of speech, carry the usage
  // domain "obscenity" or "ethnic slur" (a lemma with one ordinary sense is
  // not among them).
  const std::set<std::string>& OffensiveLemmas() const { return m_offensive; }

  // True when word is an offensive lemma, or is no lemma itself and is an
  // inflection of an offensive lemma (kikes, wops).
  bool IsOffensive(const std::string& word) const;

 private:
  void Clear();
  std::array<std::set<std::string>, kWordNetPosCount> m_lemmas;
  std::array<std::unordered_set<std::string>, kWordNetPosCount> m_lemmaLookup;
  std::array<std::multimap<std::string, std::string>, kWordNetPosCount> m_exceptions;
  std::set<std::string> m_offensive;
};

}  // namespace lexvra::wordlists

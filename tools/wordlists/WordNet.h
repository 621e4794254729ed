// Reader of the WordNet 3.0 database files (package wordnet-base, in
// /usr/share/wordnet): every synset of data.noun, data.verb, data.adj and
// data.adv with its words, pointers, definition and examples; the
// exception lists of irregular inflections (noun.exc, verb.exc, adj.exc,
// adv.exc); and, from index.sense (package wordnet-sense-index), each word
// sense's number (its frequency rank within the lemma and part of speech)
// and its tagged sense count. On top of them: the lemmas of each part of
// speech, the base forms of an inflected word by WordNet's own detachment
// rules, and the lemmas whose every sense lies in the usage domains
// "obscenity" or "ethnic slur". Platform-free; nothing throws.
//
// File formats: wndb(5WN), wninput(5WN) and senseidx(5WN). Synset offsets
// are used as identifiers only, so small hand-made excerpts load like the
// real files.
//
// Typical use:
//   WordNetDb wn;
//   if (Status st = wn.Load(kWordNetDir); !st.ok()) { report st.message() }
//   wn.IsLemmaOrInflection("geese")  // true: noun.exc maps it to goose
//   wn.IsOffensive("kikes")          // true
#pragma once

#include "tools/wordlists/WordListFiles.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lexvra::wordlists {

constexpr const char* kWordNetDir = "/usr/share/wordnet";
constexpr const char* kWordNetPackage = "wordnet-base";

// The four data files, in the order entries list parts of speech when
// their counts tie.
enum class WnPos : uint8_t { Noun = 0, Verb = 1, Adj = 2, Adv = 3 };
constexpr int kWnPosCount = 4;

// "noun", "verb", "adjective", "adverb".
const char* WnPosName(WnPos pos);
// "noun", "verb", "adj", "adv": the part of each file name.
const char* WnFileName(WnPos pos);

struct WnWord {
  std::string lemma;  // as written in the synset, "_" turned into spaces, case kept
  uint8_t lexId = 0;
};

struct WnPointer {
  std::string symbol;  // "!", "@", "~", "&", "^", "+", ";u", ...
  WnPos pos = WnPos::Noun;
  uint32_t offset = 0;
  uint16_t source = 0;  // word number in this synset (1-based); 0: the whole synset
  uint16_t target = 0;  // word number in the target synset; 0: the whole synset
};

struct WnSynset {
  uint32_t offset = 0;
  WnPos pos = WnPos::Noun;
  bool satellite = false;  // adjective satellite ("s")
  uint8_t lexFile = 0;
  std::vector<WnWord> words;
  std::vector<WnPointer> pointers;
  std::string definition;             // the gloss before its examples
  std::vector<std::string> examples;  // quoted examples, quotes removed
};

// One sense of a lemma: word `word` of synset `synset`.
struct WnSense {
  uint32_t synset = 0;       // index in Synsets()
  uint16_t word = 0;         // index in that synset's words
  uint16_t senseNumber = 0;  // from index.sense; 0 when unknown
  uint32_t tagCount = 0;     // from index.sense
};

class WordNetDb {
 public:
  // Reads dir/data.{noun,verb,adj,adv}, dir/index.{noun,verb,adj,adv},
  // dir/{noun,verb,adj,adv}.exc and, unless senseIndexPath is "", the sense
  // index. A missing file gives
  // kNotFound naming its package; a line that breaks the format gives
  // kInvalidInput naming the file and line. On failure the object is empty.
  Status Load(const std::string& dir, const std::string& senseIndexPath = "");

  // The building steps Load uses, for tests on excerpts: add data and
  // index and exception files, then the sense index, then Finish.
  Status AddDataFile(WnPos pos, std::string_view text);
  Status AddIndexFile(WnPos pos, std::string_view text);
  Status AddExceptionFile(WnPos pos, std::string_view text);
  void AddSenseIndex(std::string_view text);
  void Finish();

  const std::vector<WnSynset>& Synsets() const { return m_synsets; }
  // Index of the synset at offset in the file of pos, or -1.
  int32_t FindSynset(WnPos pos, uint32_t offset) const;

  // The senses of a lemma given in lower case with spaces, ordered by part
  // of speech (noun, verb, adjective, adverb), then sense number; nullptr
  // when WordNet lacks the lemma.
  const std::vector<WnSense>* Senses(const std::string& lowerLemma) const;
  // Every lemma in lower case, sorted bytewise.
  const std::vector<std::string>& SortedLemmas() const { return m_sortedLemmas; }
  // The copyright notice and licence heading the data files (plain text).
  const std::string& Licence() const { return m_licence; }

  // The lemma of a sense as written in its synset.
  const std::string& LemmaOf(const WnSense& sense) const {
    return m_synsets[sense.synset].words[sense.word].lemma;
  }

  // Lemmas (lower case, spaces) of one part of speech as its index file
  // lists them, sorted.
  const std::set<std::string>& Lemmas(WnPos pos) const { return m_posLemmas[int(pos)]; }
  bool IsLemma(const std::string& word, WnPos pos) const;
  // A lemma of any part of speech.
  bool IsLemma(const std::string& word) const;

  // Irregular inflections of one part of speech: inflected form -> base
  // forms, as the exception list gives them (spaces for underscores).
  const std::multimap<std::string, std::string>& Exceptions(WnPos pos) const {
    return m_exceptions[int(pos)];
  }

  // The lemmas of pos that word is an inflection of, or that it is: word
  // itself when a lemma, the bases its exception list gives, and the bases
  // that WordNet's detachment rules give (nouns: -s -ses -xes -zes -ches
  // -shes -men -ies; verbs: -s -ies -es -ed -ing; adjectives: -er -est),
  // each kept only when it is a lemma of pos. Sorted, without duplicates.
  std::vector<std::string> BaseForms(const std::string& word, WnPos pos) const;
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
  void FindOffensive();

  std::vector<WnSynset> m_synsets;
  std::unordered_map<uint64_t, uint32_t> m_byOffset;  // (pos << 32 | offset) -> index
  // "lemma%p:offset" -> (sense number, tag count); p is n, v, a or r.
  std::unordered_map<std::string, std::pair<uint16_t, uint32_t>> m_senseIndex;
  std::unordered_map<std::string, std::vector<WnSense>> m_lemmas;
  std::vector<std::string> m_sortedLemmas;
  std::string m_licence;
  std::set<std::string> m_posLemmas[kWnPosCount];
  std::unordered_set<std::string> m_posLookup[kWnPosCount];
  std::multimap<std::string, std::string> m_exceptions[kWnPosCount];
  std::set<std::string> m_offensive;
};

// Splits a WordNet gloss into its definition and its quoted examples.
void SplitGloss(std::string_view gloss, std::string* definition,
                std::vector<std::string>* examples);

}  // namespace lexvra::wordlists

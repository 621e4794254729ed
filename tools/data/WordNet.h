// Reader of the WordNet 3.0 database files (package wordnet-base, in
// /usr/share/wordnet): every synset of data.noun, data.verb, data.adj and
// data.adv with its words, pointers, definition and examples, and, from
// index.sense (package wordnet-sense-index), each word sense's number
// (its frequency rank within the lemma and part of speech) and its tagged
// sense count. Platform-free; nothing throws.
//
// File formats: wndb(5WN) and senseidx(5WN). Synset offsets are used as
// identifiers only, so small hand-made excerpts load like the real files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexvra::data {

// The four data files, in the order entries list parts of speech when
// their counts tie.
enum class WnPos : uint8_t { Noun = 0, Verb = 1, Adj = 2, Adv = 3 };
constexpr int kWnPosCount = 4;

// "noun", "verb", "adjective", "adverb".
const char* WnPosName(WnPos pos);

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
  // Reads dir/data.{noun,verb,adj,adv} and dir/index.sense (either may be
  // missing when sensePath is given separately: pass "" to skip). On failure
  // returns false and sets *error naming the file.
  bool Load(const std::string& dataDir, const std::string& senseIndexPath, std::string* error);

  // The building steps Load uses, for tests on excerpts: add data files,
  // then the sense index, then Finish.
  bool AddDataFile(WnPos pos, std::string_view text, std::string* error);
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

 private:
  std::vector<WnSynset> m_synsets;
  std::unordered_map<uint64_t, uint32_t> m_byOffset;  // (pos << 32 | offset) -> index
  // "lemma%p:offset" -> (sense number, tag count); p is n, v, a or r.
  std::unordered_map<std::string, std::pair<uint16_t, uint32_t>> m_senseIndex;
  std::unordered_map<std::string, std::vector<WnSense>> m_lemmas;
  std::vector<std::string> m_sortedLemmas;
  std::string m_licence;
};

// Splits a WordNet gloss into its definition and its quoted examples.
void SplitGloss(std::string_view gloss, std::string* definition, std::vector<std::string>* examples);

// Reads a whole file into *out; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* out);

} // namespace lexvra::data

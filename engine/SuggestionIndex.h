// Internal: the suggestion index, the candidates of the spelling
// suggestions (engine/Suggestions.h) laid out as the suggester searches
// them, in bytes that are the same whether the suggester builds them from
// the dictionary's indexes or reads them from the suggestion section the
// compiler stores in the file. Layout: docs/file-format.md, "Suggestion
// section".
//
// The candidates are numbered in the byte order of their folded keys; a
// trie of those keys, in preorder, gives each node its depth and its
// letter, so that a walk over the nodes in order visits every start of a
// key before the keys that begin with it and can jump over the nodes below
// one (the run of nodes deeper than it) without reading them.
#pragma once

#include "engine/DictionaryFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexvra {
namespace detail {

constexpr uint32_t kSuggestionIndexMagic = 0x78696773;  // the bytes "sgix"
constexpr uint32_t kSuggestionIndexVersion = 1;
constexpr std::size_t kSuggestionIndexHeaderSize = 48;
// The characters of folded keys, by their codes 1 to 38 (code 0: the root).
constexpr char kKeyLetters[] = "\0abcdefghijklmnopqrstuvwxyz0123456789@_";
constexpr int kKeyLetterCodes = 39;
// A node's candidate count in its letter byte: 0, 1, 2, or kManyCandidates,
// for three or more, whose number the many table gives.
constexpr int kManyCandidates = 3;
// Nodes between two checkpoints of the candidate count.
constexpr uint32_t kCheckpointSpacing = 64;

// How a candidate's text (the headword key or form as the dictionary writes
// it) follows from its folded key.
enum class TextKind : uint8_t {
  Key = 0,          // the folded key itself
  Capitalised = 1,  // the key with its first letter in upper case
  Capitals = 2,     // the key with every letter in upper case
  Own = 3,          // its own text, in the text table
};

struct IndexCandidate {
  int32_t entry;
  bool form;  // a form of the word index, not the entry's headword
  uint8_t commonness;
  TextKind text;
};

// Reads candidates from the headword keys, the word index and the attribute
// table of dict and lays out the index in *out. 0; 5 when no file is open;
// 6 when a read fails; 7 when memory runs out.
DictResult BuildSuggestionIndex(DictionaryFile& dict, std::vector<uint8_t>* out);

// A view of index bytes. Parse checks the header, that every table lies
// within the bytes and that the index is for a dictionary of entryCount
// entries; what lies in the tables is checked where it is read, so that
// damaged bytes give wrong suggestions at worst, never a read outside them.
class SuggestionIndex {
 public:
  [[nodiscard]] bool Parse(const uint8_t* data, std::size_t size, int32_t entryCount);
  // The checks of Parse that the header alone tells, for an index of size
  // bytes. REQUIRES: header holds kSuggestionIndexHeaderSize bytes.
  static bool HeaderFits(const uint8_t* header, uint64_t size, int32_t entryCount);

  uint32_t NodeCount() const { return m_nodes; }
  uint32_t CandidateCount() const { return m_candidates; }
  // Node n's depth (the length of its key; 0 for the root, node 0) and its
  // letter byte: the letter's code in bits 0 to 5, its candidate count in
  // bits 6 and 7.
  const uint8_t* Depths() const { return m_depths; }
  const uint8_t* Letters() const { return m_letters; }
  static char LetterOf(uint8_t letterByte) {
    const int code = letterByte & 63;
    return code < kKeyLetterCodes ? kKeyLetters[code] : '\x7f';
  }
  static int CountCode(uint8_t letterByte) { return letterByte >> 6; }

  // The candidates whose folded key ends at node n: [*first, *first +
  // *count). False where the index is damaged.
  bool NodeCandidates(uint32_t node, uint32_t* first, uint32_t* count) const;
  // REQUIRES: c < CandidateCount().
  IndexCandidate Candidate(uint32_t c) const;
  // The text of candidate c, whose folded key is key, into out
  // (kKeyBufferSize bytes, NUL-terminated). REQUIRES: c < CandidateCount().
  void Text(uint32_t c, const char* key, char* out) const;

 private:
  bool ManyCount(uint32_t node, uint32_t* count) const;

  uint32_t m_nodes = 0;
  uint32_t m_candidates = 0;
  uint32_t m_many = 0;
  uint32_t m_ownTexts = 0;
  uint32_t m_textBytes = 0;
  const uint8_t* m_depths = nullptr;
  const uint8_t* m_letters = nullptr;
  const uint8_t* m_checkpoints = nullptr;
  const uint8_t* m_manyTable = nullptr;
  const uint8_t* m_candidateTable = nullptr;
  const uint8_t* m_textIndex = nullptr;
  const uint8_t* m_texts = nullptr;
};

}  // namespace detail
}  // namespace lexvra

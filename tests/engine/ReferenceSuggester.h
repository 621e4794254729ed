// The suggester as it was first written: every candidate gathered from the
// indexes into a trie in memory, walked node by node with a byte-by-byte
// distance table, the sound-alike candidates found through a sorted table
// of keys. Kept apart from the engine, whose suggestion index lays the same
// candidates out for the file, as the model the engine's suggestions must
// equal.
#pragma once

#include "engine/DictionaryFile.h"
#include "engine/SearchKey.h"
#include "engine/SoundAlike.h"
#include "engine/Suggestions.h"
#include "format/CharacterTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <vector>

namespace lexvra {
namespace reference {

class ReferenceSuggester {
 public:
  ReferenceSuggester();
  ~ReferenceSuggester();
  DictResult Build(DictionaryFile& dict);
  bool Ready() const;
  void Clear();
  int Suggest(const char* typed, Suggestion* out, int capacity) const;
  std::size_t CandidateCount() const;

 private:
  struct Index;
  std::unique_ptr<Index> m_index;
};

}  // namespace reference
}  // namespace lexvra

namespace lexvra {
namespace reference {
namespace model {

constexpr int kMaxKey = kSearchKeyLimit;  // folded keys and typed folds are shorter
constexpr int kWidth = kMaxKey + 2;       // a row: one cell per typed character, and one
constexpr uint8_t kFar = 200;             // any distance beyond every limit
constexpr int kTrieLimit = 4;             // two edits
constexpr int kShortTrieLimit = 2;        // one edit, for a word of up to three letters
constexpr int kShortWord = 3;
constexpr int kSoundLimit = 8;  // sound-alike candidates further away are not offered
constexpr int kSoundLengthDifference = 3;
constexpr std::size_t kSoundKeySize = 32;

inline bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

inline uint8_t Saturate(int v) {
  return uint8_t(std::min(v, int(kFar)));
}

inline int SubstituteCost(char typed, char wanted) {
  if (typed == wanted) return 0;
  return IsVowel(typed) && IsVowel(wanted) ? 1 : 2;
}

// Typed character i - 1 left out of the word: cheap when it doubles the one
// before it (untill).
inline int DeleteCost(const char* typed, int i) {
  return i >= 2 && typed[i - 1] == typed[i - 2] ? 1 : 2;
}

// The word's letter c, after its letter before, missing from what was
// typed: cheap when it is the second of a double letter (accomodate).
inline int InsertCost(char c, char before) {
  return c == before ? 1 : 2;
}

inline int SwapCost(char a, char b) {
  return IsVowel(a) && IsVowel(b) ? 1 : 2;
}

// The row of the distance table for the word's next letter c (after its
// letter before, NUL at the start), from the row of the letter before (up)
// and of the one before that (up2, null at the first letter). Cell i is the
// distance from the first i typed characters to the word so far.
inline void NextRow(const char* typed, int m, char c, char before, const uint8_t* up,
                    const uint8_t* up2, uint8_t* row) {
  const int insert = InsertCost(c, before);
  row[0] = Saturate(up[0] + insert);
  for (int i = 1; i <= m; ++i) {
    int best = up[i - 1] + SubstituteCost(typed[i - 1], c);
    best = std::min(best, up[i] + insert);
    best = std::min(best, row[i - 1] + DeleteCost(typed, i));
    // Two neighbours typed the other way round.
    if (up2 && i >= 2 && typed[i - 1] == before && typed[i - 2] == c && c != before)
      best = std::min(best, up2[i - 2] + SwapCost(c, before));
    row[i] = Saturate(best);
  }
}

// The row before any letter of the word: every typed character left out.
inline void FirstRow(const char* typed, int m, uint8_t* row) {
  row[0] = 0;
  for (int i = 1; i <= m; ++i) row[i] = Saturate(row[i - 1] + DeleteCost(typed, i));
}

inline uint8_t RowMinimum(const uint8_t* row, int m) {
  return *std::min_element(row, row + m + 1);
}

// A word-index form written in letters alone: a to z, A to Z and the codes of
// accented letters, up to the colon.
inline bool LettersOnly(const char* record) {
  const char* p = record;
  for (; *p && *p != ':'; ++p) {
    const char c = *p;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) continue;
    if (c != '&' || !p[1] || !p[2]) return false;
    const int row = SpecialCharRowOf(p[1], p[2]);
    if (row < 0 || SpecialCharAt(row).kind != kKindLetter) return false;
    p += 2;
  }
  return p != record;
}

// The lowest entry number below count that the record lists after its
// colon, or -1.
inline int32_t LowestListedEntry(const char* record, int32_t count) {
  const char* p = std::strchr(record, ':');
  if (!p) return -1;
  int32_t lowest = -1;
  while (*++p) {
    if (*p < '0' || *p > '9') continue;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) v = std::min<int64_t>(v * 10 + (*p - '0'), count);
    if (v < count && (lowest < 0 || v < lowest)) lowest = int32_t(v);
    if (!*p) break;
  }
  return lowest;
}

struct Found {
  uint32_t candidate;
  uint8_t distance;
};

// The first eight bytes of a string as one number that orders as strcmp
// orders them: sorts of many strings compare these before the strings.
inline uint64_t Prefix(const char* s) {
  uint64_t v = 0;
  int i = 0;
  for (; i < 8 && s[i]; ++i) v = v << 8 | static_cast<unsigned char>(s[i]);
  // An empty string is 0; shifting by all 64 bits would be undefined.
  return i == 0 ? 0 : v << (8 * (8 - i));
}

// Numbers 0 .. n - 1 sorted by the strings text(i) (then by before(a, b)
// for equal strings).
template <typename Text, typename Before>
inline std::vector<uint32_t> SortByText(uint32_t n, Text text, Before before) {
  std::vector<std::pair<uint64_t, uint32_t>> keyed(n);
  for (uint32_t i = 0; i < n; ++i) keyed[i] = {Prefix(text(i)), i};
  std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    const int c = std::strcmp(text(a.second), text(b.second));
    return c != 0 ? c < 0 : before(a.second, b.second);
  });
  std::vector<uint32_t> order(n);
  for (uint32_t i = 0; i < n; ++i) order[i] = keyed[i].second;
  return order;
}

// The candidates as the indexes give them, before they are sorted and the
// duplicates dropped; only while the suggester is built.
struct Gathered {
  struct Candidate {
    int32_t entry;
    uint32_t text;    // offset in texts
    uint32_t folded;  // offset in folded
    uint8_t commonness;
    bool form;
  };
  std::vector<Candidate> candidates;
  std::vector<char> texts;
  std::vector<char> folded;

  const char* Folded(uint32_t c) const { return folded.data() + candidates[c].folded; }
  const char* Text(uint32_t c) const { return texts.data() + candidates[c].text; }

  void Add(const char* record, char terminator, int32_t entry, uint8_t commonness, bool form) {
    char key[kKeyBufferSize];
    (void)MakeSearchKey(record, key, kSearchKeyLimit, true, true, true, terminator);
    const std::size_t length = std::strlen(key);
    if (length == 0) return;
    candidates.push_back(
        {entry, uint32_t(texts.size()), uint32_t(folded.size()), commonness, form});
    const char* end = record;
    while (*end && *end != terminator && end - record < kMaxKey) ++end;
    texts.insert(texts.end(), record, end);
    texts.push_back('\0');
    folded.insert(folded.end(), key, key + length + 1);
  }

  // The candidates in the order of their folded keys, without the forms
  // whose folded key is a headword's (the headword stands for them: the
  // form "government" of govern is the headword government) and with one
  // candidate for each folded key and entry.
  std::vector<uint32_t> SortedUnique() const {
    const std::vector<uint32_t> order = SortByText(
        uint32_t(candidates.size()), [this](uint32_t c) { return Folded(c); },
        [this](uint32_t a, uint32_t b) {
          return std::make_tuple(candidates[a].form, candidates[a].entry, a) <
                 std::make_tuple(candidates[b].form, candidates[b].entry, b);
        });
    std::vector<uint32_t> unique;
    unique.reserve(order.size());
    std::size_t sameKey = 0;  // where the run of the current folded key starts in unique
    for (uint32_t c : order) {
      if (unique.empty() || std::strcmp(Folded(unique[sameKey]), Folded(c)) != 0) {
        sameKey = unique.size();
        unique.push_back(c);
        continue;
      }
      // Headwords come first in a run of one key.
      if (candidates[c].form && !candidates[unique[sameKey]].form) continue;
      if (candidates[unique.back()].entry == candidates[c].entry) continue;
      unique.push_back(c);
    }
    return unique;
  }
};

}  // namespace model

using namespace model;

struct ReferenceSuggester::Index {
  // Candidates are numbered in the order of their folded keys, which is the
  // order of the trie's words.
  struct Candidate {
    int32_t entry;
    uint32_t text;   // offset in texts
    uint32_t sound;  // its key's number in soundKeys
    uint8_t commonness;
    bool form;
  };
  // A trie node in preorder: its subtree is nodes [this + 1, end); its words
  // (candidates whose folded key ends here) are candidates [first, the next
  // node's first).
  struct Node {
    uint32_t end;
    uint32_t firstWord;
    char letter;
    uint8_t depth;
  };

  std::vector<Candidate> candidates;
  std::vector<char> texts;
  std::vector<Node> nodes;
  // Sound-alike keys, sorted, each with its candidates: key k is the string
  // at soundText[soundKeys[k]], its candidates soundMembers[soundFirst[k] ..
  // soundFirst[k + 1]).
  std::vector<char> soundText;
  std::vector<uint32_t> soundKeys;
  std::vector<uint32_t> soundFirst;
  std::vector<uint32_t> soundMembers;

  const char* Text(uint32_t c) const { return texts.data() + candidates[c].text; }
  // The folded key of a candidate, made again from its text (the trie holds
  // it only letter by letter).
  void Fold(uint32_t c, char* key) const {
    (void)MakeSearchKey(Text(c), key, kSearchKeyLimit, true, true, true, '\0');
  }

  // Takes the sorted candidates and builds the trie and the sound-alike keys.
  void Build(const Gathered& g, const std::vector<uint32_t>& sorted) {
    candidates.reserve(sorted.size());
    std::size_t textBytes = 0;
    for (uint32_t c : sorted) textBytes += std::strlen(g.Text(c)) + 1;
    texts.reserve(textBytes);
    for (uint32_t c : sorted) {
      const Gathered::Candidate& from = g.candidates[c];
      candidates.push_back({from.entry, uint32_t(texts.size()), 0, from.commonness, from.form});
      const char* text = g.Text(c);
      texts.insert(texts.end(), text, text + std::strlen(text) + 1);
    }

    nodes.push_back({0, 0, '\0', 0});  // the root: the empty start
    uint32_t path[kMaxKey + 2] = {0};
    int open = 0;  // depth of the deepest open node
    const char* previous = "";
    for (uint32_t i = 0; i < sorted.size(); ++i) {
      const char* key = g.Folded(sorted[i]);
      const int length = int(std::strlen(key));
      int common = 0;
      while (common < length && previous[common] == key[common]) ++common;
      for (; open > common; --open) nodes[path[open]].end = uint32_t(nodes.size());
      for (int d = common + 1; d <= length; ++d) {
        path[d] = uint32_t(nodes.size());
        nodes.push_back({0, i, key[d - 1], uint8_t(d)});
      }
      open = length;
      previous = key;
    }
    for (; open >= 0; --open) nodes[path[open]].end = uint32_t(nodes.size());
    nodes.shrink_to_fit();

    // Every candidate's key, then the candidates in the order of their keys.
    std::vector<char> keys;
    std::vector<uint32_t> keyAt(sorted.size());
    char key[kSoundKeySize];
    for (uint32_t i = 0; i < sorted.size(); ++i) {
      const std::size_t length = SoundAlikeKey(g.Folded(sorted[i]), key, sizeof key);
      keyAt[i] = uint32_t(keys.size());
      keys.insert(keys.end(), key, key + length + 1);
    }
    const std::vector<uint32_t> byKey = SortByText(
        uint32_t(sorted.size()), [&](uint32_t i) { return keys.data() + keyAt[i]; },
        [](uint32_t a, uint32_t b) { return a < b; });
    soundMembers.reserve(byKey.size());
    const char* previousKey = nullptr;
    for (uint32_t i : byKey) {
      const char* k = keys.data() + keyAt[i];
      if (!previousKey || std::strcmp(previousKey, k) != 0) {
        soundKeys.push_back(uint32_t(soundText.size()));
        soundText.insert(soundText.end(), k, k + std::strlen(k) + 1);
        soundFirst.push_back(uint32_t(soundMembers.size()));
        previousKey = k;
      }
      candidates[i].sound = uint32_t(soundKeys.size() - 1);
      soundMembers.push_back(i);
    }
    soundFirst.push_back(uint32_t(soundMembers.size()));
    for (auto* v : {&soundKeys, &soundFirst}) v->shrink_to_fit();
    soundText.shrink_to_fit();
  }

  // Every candidate within limit of the typed fold, by one walk of the trie.
  void Walk(const char* typed, int m, int limit, std::vector<Found>* found) const {
    uint8_t rows[kMaxKey + 2][kWidth];
    uint8_t minimum[kMaxKey + 2];
    char letters[kMaxKey + 2] = {};
    FirstRow(typed, m, rows[0]);
    minimum[0] = RowMinimum(rows[0], m);
    const std::size_t count = nodes.size();
    for (std::size_t n = 1; n < count;) {
      const Node& node = nodes[n];
      const int d = node.depth;
      letters[d] = node.letter;
      NextRow(typed, m, node.letter, letters[d - 1], rows[d - 1], d >= 2 ? rows[d - 2] : nullptr,
              rows[d]);
      minimum[d] = RowMinimum(rows[d], m);
      if (rows[d][m] <= limit) {
        const uint32_t end = n + 1 < count ? nodes[n + 1].firstWord : uint32_t(candidates.size());
        for (uint32_t c = node.firstWord; c < end; ++c) found->push_back({c, rows[d][m]});
      }
      // A longer word adds rows that start from this row, or from the row
      // before it through a swap, which costs at least 1: when neither leaves
      // room, no word below this node is near enough.
      if (minimum[d] > limit && minimum[d - 1] + 1 > limit) {
        n = node.end;
        continue;
      }
      ++n;
    }
  }

  // The number of the sound-alike key, or -1 when no candidate has it.
  int64_t FindSoundKey(const char* key) const {
    const auto it = std::lower_bound(
        soundKeys.begin(), soundKeys.end(), key,
        [this](uint32_t k, const char* s) { return std::strcmp(soundText.data() + k, s) < 0; });
    if (it == soundKeys.end() || std::strcmp(soundText.data() + *it, key) != 0) return -1;
    return it - soundKeys.begin();
  }
};

inline int ReferenceDistance(const char* a, const char* b, int limit) {
  const int m = int(std::min<std::size_t>(std::strlen(a), kMaxKey));
  uint8_t rows[3][kWidth];
  FirstRow(a, m, rows[0]);
  char before = '\0';
  int d = 0;
  for (const char* p = b; *p && d < kMaxKey; ++p, ++d) {
    uint8_t* up2 = d >= 1 ? rows[(d + 2) % 3] : nullptr;
    NextRow(a, m, *p, before, rows[d % 3], up2, rows[(d + 1) % 3]);
    before = *p;
  }
  return std::min<int>(rows[d % 3][m], limit + 1);
}

inline ReferenceSuggester::ReferenceSuggester() = default;
inline ReferenceSuggester::~ReferenceSuggester() = default;

inline bool ReferenceSuggester::Ready() const {
  return m_index != nullptr;
}

inline void ReferenceSuggester::Clear() {
  m_index.reset();
}

inline std::size_t ReferenceSuggester::CandidateCount() const {
  return m_index ? m_index->candidates.size() : 0;
}

inline DictResult ReferenceSuggester::Build(DictionaryFile& dict) {
  Clear();
  int32_t count = 0;
  DictResult status = dict.GetEntryCount(&count);
  if (!status.ok()) return status;
  try {
    std::vector<uint32_t> attributes(std::size_t(std::max(count, 1)), 0);
    if (count > 0) {
      status = dict.GetEntryAttributes(0, count, attributes.data());
      if (!status.ok()) return status;
    }
    Gathered gathered;
    status = dict.ForEachIndexRecord(IndexKind::Headwords, [&](const char* record, int32_t entry) {
      if (entry < 0 || entry >= count || (attributes[entry] & kAttrNoSuggestion)) return true;
      gathered.Add(record, '\0', entry, AttrCommonness(attributes[entry]), false);
      return true;
    });
    if (!status.ok()) return status;
    status = dict.ForEachIndexRecord(IndexKind::Words, [&](const char* record, int32_t) {
      if (!LettersOnly(record)) return true;
      const int32_t entry = LowestListedEntry(record, count);
      if (entry < 0 || (attributes[entry] & kAttrNoSuggestion)) return true;
      gathered.Add(record, ':', entry, AttrCommonness(attributes[entry]), true);
      return true;
    });
    if (!status.ok()) return status;
    std::unique_ptr<Index> index(new Index);
    index->Build(gathered, gathered.SortedUnique());
    m_index = std::move(index);
    return DictStatus::Ok;
  } catch (const std::bad_alloc&) {
    Clear();
    return DictResult(DictStatus::LimitExceeded, DictError::NoMemory);
  }
}

inline int ReferenceSuggester::Suggest(const char* typed, Suggestion* out, int capacity) const {
  if (!m_index || capacity <= 0 || !typed) return 0;
  const Index& index = *m_index;
  char word[kKeyBufferSize];
  const int m = int(FoldTypedText(typed, word, sizeof word));
  if (m == 0 || std::strpbrk(word, "*?")) return 0;
  try {
    std::vector<Found> found;
    index.Walk(word, m, m <= kShortWord ? kShortTrieLimit : kTrieLimit, &found);

    char key[kSoundKeySize];
    const int64_t sound = SoundAlikeKey(word, key, sizeof key) >= 2 ? index.FindSoundKey(key) : -1;
    if (sound >= 0) {
      for (uint32_t i = index.soundFirst[sound]; i < index.soundFirst[sound + 1]; ++i) {
        const uint32_t c = index.soundMembers[i];
        char candidate[kKeyBufferSize];
        index.Fold(c, candidate);
        if (std::abs(int(std::strlen(candidate)) - m) > kSoundLengthDifference) continue;
        const int distance = ReferenceDistance(word, candidate, kSoundLimit);
        if (distance <= kSoundLimit) found.push_back({c, uint8_t(distance)});
      }
    }

    auto alike = [&](uint32_t c) { return sound >= 0 && index.candidates[c].sound == sound; };
    auto rank = [&](const Found& f) {
      const Index::Candidate& c = index.candidates[f.candidate];
      return std::make_tuple(int(f.distance) - (alike(f.candidate) ? 1 : 0), c.form,
                             -int(c.commonness), c.entry, f.candidate);
    };
    std::sort(found.begin(), found.end(),
              [&](const Found& a, const Found& b) { return rank(a) < rank(b); });
    int n = 0;
    for (const Found& f : found) {
      if (n == capacity) break;
      const Index::Candidate& c = index.candidates[f.candidate];
      // One suggestion an entry, and one for each text: two homographs read
      // alike in the list.
      const char* text = index.texts.data() + c.text;
      bool taken = false;
      for (int k = 0; k < n && !taken; ++k)
        taken = out[k].entry == c.entry || std::strncmp(out[k].text, text, kMaxKey) == 0;
      if (taken) continue;
      Suggestion& s = out[n++];
      s = Suggestion();
      s.entry = c.entry;
      std::strncpy(s.text, text, sizeof s.text - 1);
      s.distance = f.distance;
      s.soundsAlike = alike(f.candidate);
      s.form = c.form;
    }
    return n;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace reference
}  // namespace lexvra

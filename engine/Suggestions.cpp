// The suggester over the suggestion index: where the index comes from, and
// the ranking of what the two walks find (engine/SuggestionWalk.h).
#include "engine/Suggestions.h"

#include "engine/MappedBytes.h"
#include "engine/SearchKey.h"
#include "engine/SoundAlike.h"
#include "engine/SuggestionIndex.h"
#include "engine/SuggestionWalk.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <tuple>

namespace lexvra {
namespace {

constexpr int kTrieLimit = 4;       // two edits
constexpr int kShortTrieLimit = 2;  // one edit, for a word of up to three letters
constexpr int kShortWord = 3;
constexpr int kSoundLimit = 8;  // sound-alike candidates further away are not offered
constexpr int kSoundLengthDifference = 3;
constexpr std::size_t kSoundKeySize = 32;

// A candidate that a walk reached, with what ranks it.
struct Found {
  uint32_t candidate;
  uint32_t key;  // its FoundKey
  int32_t entry;
  uint8_t distance;
  uint8_t commonness;
  bool alike;
  bool form;
};

}  // namespace

struct SpellingSuggester::Index {
  std::vector<uint8_t> bytes;  // the index read or built, or
  MappedBytes mapped;          // the section mapped from the file
  detail::SuggestionIndex view;
  int32_t entries = 0;
  bool fromSection = false;
  detail::WalkRows rows = detail::WalkRows::Best;
};

SpellingSuggester::SpellingSuggester() = default;
SpellingSuggester::~SpellingSuggester() = default;

bool SpellingSuggester::Ready() const {
  return m_index != nullptr;
}

void SpellingSuggester::Clear() {
  m_index.reset();
}

bool SpellingSuggester::FromSection() const {
  return m_index && m_index->fromSection;
}

std::size_t SpellingSuggester::CandidateCount() const {
  return m_index ? m_index->view.CandidateCount() : 0;
}

void SpellingSuggester::TEST_SetPlainRows(bool on) {
  if (m_index) m_index->rows = on ? detail::WalkRows::Plain : detail::WalkRows::Best;
}

DictResult BuildSuggestionSection(DictionaryFile& dict, std::vector<uint8_t>* section) {
  return detail::BuildSuggestionIndex(dict, section);
}

DictResult SpellingSuggester::Build(DictionaryFile& dict, Section section) {
  Clear();
  int32_t count = 0;
  DictResult status = dict.GetEntryCount(&count);
  if (!status.ok()) return status;
  std::unique_ptr<Index> index(new (std::nothrow) Index);
  if (!index) return DictResult(DictStatus::LimitExceeded, DictError::NoMemory);
  index->entries = count;
  // A section that cannot be mapped is read; one that cannot be read, or
  // that is not a suggestion index for this file, is left aside for the
  // indexes it was made from.
  if (const uint64_t size = dict.SuggestionSectionSize(); size > 0) {
    if (section == Section::Map && dict.MapSuggestionSection(&index->mapped).ok()) {
      index->fromSection = index->view.Parse(index->mapped.Data(), index->mapped.Size(), count);
      if (!index->fromSection) index->mapped.Reset();
    }
    // Its header first: a section this reader cannot take is not read.
    uint8_t header[detail::kSuggestionIndexHeaderSize];
    if (!index->fromSection && size >= sizeof header &&
        dict.ReadSuggestionSection(0, sizeof header, header).ok() &&
        detail::SuggestionIndex::HeaderFits(header, size, count)) {
      try {
        index->bytes.resize(std::size_t(size));
        index->fromSection =
            dict.ReadSuggestionSection(0, index->bytes.size(), index->bytes.data()).ok() &&
            index->view.Parse(index->bytes.data(), index->bytes.size(), count);
      } catch (const std::bad_alloc&) {
        return DictResult(DictStatus::LimitExceeded, DictError::NoMemory);
      }
    }
  }
  if (!index->fromSection) {
    status = detail::BuildSuggestionIndex(dict, &index->bytes);
    if (!status.ok()) return status;
    if (!index->view.Parse(index->bytes.data(), index->bytes.size(), count))
      return DictResult(DictStatus::LimitExceeded, DictError::NoMemory);
  }
  m_index = std::move(index);
  return DictStatus::Ok;
}

int SpellingSuggester::Suggest(const char* typed, Suggestion* out, int capacity) const {
  if (!m_index || capacity <= 0 || !typed) return 0;
  const detail::SuggestionIndex& index = m_index->view;
  char word[kKeyBufferSize];
  const int m = int(FoldTypedText(typed, word, sizeof word));
  if (m == 0 || std::strpbrk(word, "*?")) return 0;
  try {
    // A damaged index ends a walk early: what it found before is offered.
    std::vector<detail::FoundKey> keys;
    (void)detail::WalkWithin(index, word, m, m <= kShortWord ? kShortTrieLimit : kTrieLimit,
                             m_index->rows, &keys);
    const std::size_t within = keys.size();
    char sound[kSoundKeySize];
    const bool byKey = SoundAlikeKey(word, sound, sizeof sound) >= 2;
    if (byKey) {
      (void)detail::WalkSoundAlike(index, word, m, sound, sizeof sound, kSoundLengthDifference,
                                   kSoundLimit, &keys);
    }

    std::vector<Found> found;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      bool alike = k >= within;
      if (!alike && byKey) {
        char key[kSoundKeySize];
        SoundAlikeKey(keys[k].key, key, sizeof key);
        alike = std::strcmp(key, sound) == 0;
      }
      uint32_t first = 0, count = 0;
      if (!index.NodeCandidates(keys[k].node, &first, &count)) continue;
      for (uint32_t c = first; c < first + count; ++c) {
        const detail::IndexCandidate candidate = index.Candidate(c);
        if (candidate.entry >= m_index->entries) continue;
        found.push_back({c, uint32_t(k), candidate.entry, keys[k].distance, candidate.commonness,
                         alike, candidate.form});
      }
    }

    auto rank = [](const Found& f) {
      return std::make_tuple(int(f.distance) - (f.alike ? 1 : 0), f.form, -int(f.commonness),
                             f.entry, f.candidate);
    };
    std::sort(found.begin(), found.end(),
              [&](const Found& a, const Found& b) { return rank(a) < rank(b); });
    int n = 0;
    for (const Found& f : found) {
      if (n == capacity) break;
      char text[kKeyBufferSize];
      index.Text(f.candidate, keys[f.key].key, text);
      // One suggestion an entry, and one for each text: two homographs read
      // alike in the list.
      bool taken = text[0] == '\0';
      for (int k = 0; k < n && !taken; ++k)
        taken = out[k].entry == f.entry || std::strncmp(out[k].text, text, kSearchKeyLimit) == 0;
      if (taken) continue;
      Suggestion& s = out[n++];
      s = Suggestion();
      s.entry = f.entry;
      std::memcpy(s.text, text, std::strlen(text) + 1);
      s.distance = f.distance;
      s.soundsAlike = f.alike;
      s.form = f.form;
    }
    return n;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace lexvra

// The suggestion index: gathering the candidates from the dictionary,
// laying them out, and reading the layout back. docs/file-format.md,
// "Suggestion section".
#include "engine/SuggestionIndex.h"

#include "engine/SearchKey.h"
#include "engine/Suggestions.h"
#include "format/CharacterTable.h"
#include "format/Endian.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <tuple>

namespace lexvra {
namespace detail {
namespace {

constexpr int kMaxKey = kSearchKeyLimit;  // folded keys and texts are shorter

// Where the tables lie, from the start of the index; each starts at a
// multiple of 4.
struct Layout {
  uint64_t depths, letters, checkpoints, many, candidates, textIndex, texts, size;
};

uint64_t Pad4(uint64_t x) {
  return (x + 3) & ~uint64_t(3);
}

Layout LayoutFor(uint32_t nodes, uint32_t candidates, uint32_t many, uint32_t ownTexts,
                 uint32_t textBytes) {
  Layout l;
  l.depths = kSuggestionIndexHeaderSize;
  l.letters = Pad4(l.depths + nodes);
  l.checkpoints = Pad4(l.letters + nodes);
  l.many = l.checkpoints + 4 * ((uint64_t(nodes) + kCheckpointSpacing - 1) / kCheckpointSpacing);
  l.candidates = l.many + 8 * uint64_t(many);
  l.textIndex = l.candidates + 4 * uint64_t(candidates);
  l.texts = l.textIndex + 8 * uint64_t(ownTexts);
  l.size = Pad4(l.texts + textBytes);
  return l;
}

// The code of a character of a folded key, 0 for any other.
int LetterCode(char c) {
  if (c == '\0') return 0;
  const char* at = static_cast<const char*>(std::memchr(kKeyLetters + 1, c, kKeyLetterCodes - 1));
  return at ? int(at - kKeyLetters) : 0;
}

// Candidate words: bits 0..16 the entry, 17 a form, 18..19 the TextKind,
// 24..31 the commonness.
constexpr int kFormBit = 17;
constexpr int kTextShift = 18;
constexpr int kCommonnessShift = 24;

// A word-index form written in letters alone: a to z, A to Z and the codes
// of accented letters, up to the colon.
bool LettersOnly(const char* record) {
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
int32_t LowestListedEntry(const char* record, int32_t count) {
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

// The first eight bytes of a string as one number that orders as strcmp
// orders them: sorts of many strings compare these before the strings.
uint64_t Prefix(const char* s) {
  uint64_t v = 0;
  int i = 0;
  for (; i < 8 && s[i]; ++i) v = v << 8 | static_cast<unsigned char>(s[i]);
  // An empty string is 0; shifting by all 64 bits would be undefined.
  return i == 0 ? 0 : v << (8 * (8 - i));
}

// The candidates as the indexes give them, before they are sorted and the
// duplicates dropped; only while the index is built.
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
    // The fold leaves only the characters the index has codes for.
    for (std::size_t i = 0; i < length; ++i)
      if (LetterCode(key[i]) == 0) return;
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
  // candidate for each folded key and entry; a key's candidates are its
  // headwords by entry, then its forms by entry.
  std::vector<uint32_t> SortedUnique() const {
    const uint32_t n = uint32_t(candidates.size());
    std::vector<std::pair<uint64_t, uint32_t>> keyed(n);
    for (uint32_t i = 0; i < n; ++i) keyed[i] = {Prefix(Folded(i)), i};
    std::sort(keyed.begin(), keyed.end(), [&](const auto& x, const auto& y) {
      if (x.first != y.first) return x.first < y.first;
      const uint32_t a = x.second, b = y.second;
      const int c = std::strcmp(Folded(a), Folded(b));
      if (c != 0) return c < 0;
      return std::make_tuple(candidates[a].form, candidates[a].entry, a) <
             std::make_tuple(candidates[b].form, candidates[b].entry, b);
    });
    std::vector<uint32_t> unique;
    unique.reserve(n);
    std::size_t sameKey = 0;  // where the run of the current folded key starts in unique
    for (const auto& k : keyed) {
      const uint32_t c = k.second;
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

TextKind KindOfText(const char* text, const char* key) {
  if (std::strcmp(text, key) == 0) return TextKind::Key;
  char upper[kKeyBufferSize];
  std::strcpy(upper, key);
  if (upper[0] >= 'a' && upper[0] <= 'z') upper[0] = char(upper[0] - 'a' + 'A');
  if (std::strcmp(text, upper) == 0) return TextKind::Capitalised;
  for (char* p = upper; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
  if (std::strcmp(text, upper) == 0) return TextKind::Capitals;
  return TextKind::Own;
}

void Put32(std::vector<uint8_t>* out, uint64_t at, uint32_t v) {
  StoreLE32(out->data() + at, v);
}

// Lays out the sorted candidates.
void LayOut(const Gathered& g, const std::vector<uint32_t>& sorted, int32_t entryCount,
            std::vector<uint8_t>* out) {
  // The trie in preorder: for each key, a node for every letter after the
  // start it shares with the key before it; equal keys share their node.
  std::vector<uint8_t> depths{0}, codes{0};
  std::vector<uint32_t> counts{0};
  uint32_t path[kMaxKey + 2] = {0};
  const char* previous = "";
  for (uint32_t c : sorted) {
    const char* key = g.Folded(c);
    const int length = int(std::strlen(key));
    int common = 0;
    while (common < length && previous[common] == key[common]) ++common;
    for (int d = common + 1; d <= length; ++d) {
      path[d] = uint32_t(depths.size());
      depths.push_back(uint8_t(d));
      codes.push_back(uint8_t(LetterCode(key[d - 1])));
      counts.push_back(0);
    }
    ++counts[path[length]];
    previous = key;
  }

  const uint32_t nodes = uint32_t(depths.size());
  std::vector<std::pair<uint32_t, uint32_t>> many;
  for (uint32_t n = 0; n < nodes; ++n)
    if (counts[n] >= uint32_t(kManyCandidates)) many.push_back({n, counts[n]});
  std::vector<std::pair<uint32_t, uint32_t>> ownTexts;  // candidate, offset in texts
  std::vector<char> texts;
  std::vector<uint32_t> words(sorted.size());
  for (uint32_t i = 0; i < sorted.size(); ++i) {
    const Gathered::Candidate& from = g.candidates[sorted[i]];
    const TextKind kind = KindOfText(g.Text(sorted[i]), g.Folded(sorted[i]));
    if (kind == TextKind::Own) {
      ownTexts.push_back({i, uint32_t(texts.size())});
      const char* text = g.Text(sorted[i]);
      texts.insert(texts.end(), text, text + std::strlen(text) + 1);
    }
    words[i] = uint32_t(from.entry) | uint32_t(from.form) << kFormBit |
               uint32_t(kind) << kTextShift | uint32_t(from.commonness) << kCommonnessShift;
  }

  const Layout l = LayoutFor(nodes, uint32_t(sorted.size()), uint32_t(many.size()),
                             uint32_t(ownTexts.size()), uint32_t(texts.size()));
  out->assign(std::size_t(l.size), 0);
  Put32(out, 0, kSuggestionIndexMagic);
  Put32(out, 4, kSuggestionIndexVersion);
  Put32(out, 8, uint32_t(l.size));
  Put32(out, 12, uint32_t(entryCount));
  Put32(out, 16, nodes);
  Put32(out, 20, uint32_t(sorted.size()));
  Put32(out, 24, uint32_t(many.size()));
  Put32(out, 28, uint32_t(ownTexts.size()));
  Put32(out, 32, uint32_t(texts.size()));
  uint32_t before = 0;  // candidates at the nodes before n
  for (uint32_t n = 0; n < nodes; ++n) {
    (*out)[l.depths + n] = depths[n];
    (*out)[l.letters + n] = uint8_t(codes[n] | std::min<uint32_t>(counts[n], kManyCandidates) << 6);
    if (n % kCheckpointSpacing == 0)
      Put32(out, l.checkpoints + 4 * (n / kCheckpointSpacing), before);
    before += counts[n];
  }
  for (std::size_t i = 0; i < many.size(); ++i) {
    Put32(out, l.many + 8 * i, many[i].first);
    Put32(out, l.many + 8 * i + 4, many[i].second);
  }
  for (std::size_t i = 0; i < words.size(); ++i) Put32(out, l.candidates + 4 * i, words[i]);
  for (std::size_t i = 0; i < ownTexts.size(); ++i) {
    Put32(out, l.textIndex + 8 * i, ownTexts[i].first);
    Put32(out, l.textIndex + 8 * i + 4, ownTexts[i].second);
  }
  if (!texts.empty()) std::memcpy(out->data() + l.texts, texts.data(), texts.size());
}

}  // namespace

DictResult BuildSuggestionIndex(DictionaryFile& dict, std::vector<uint8_t>* out) {
  out->clear();
  int32_t count = 0;
  DictResult status = dict.GetEntryCount(&count);
  if (!status.ok()) return status;
  try {
    std::vector<uint32_t> attributes(std::size_t(std::max(count, 1)), 0);
    if (count > 0) {
      status = dict.GetEntryAttributes(0, count, attributes.data());
      if (!status.ok()) return status;
    }
    auto commonness = [&](int32_t entry) { return AttrCommonness(attributes[entry]); };
    constexpr uint32_t kNever = kAttrNoSuggestion;
    Gathered gathered;
    status = dict.ForEachIndexRecord(IndexKind::Headwords, [&](const char* record, int32_t entry) {
      if (entry < 0 || entry >= count || (attributes[entry] & kNever)) return true;
      gathered.Add(record, '\0', entry, commonness(entry), false);
      return true;
    });
    if (!status.ok()) return status;
    status = dict.ForEachIndexRecord(IndexKind::Words, [&](const char* record, int32_t) {
      if (!LettersOnly(record)) return true;
      const int32_t entry = LowestListedEntry(record, count);
      if (entry < 0 || (attributes[entry] & kNever)) return true;
      gathered.Add(record, ':', entry, commonness(entry), true);
      return true;
    });
    if (!status.ok()) return status;
    LayOut(gathered, gathered.SortedUnique(), count, out);
    return DictStatus::Ok;
  } catch (const std::bad_alloc&) {
    out->clear();
    out->shrink_to_fit();
    return DictResult(DictStatus::LimitExceeded, DictError::NoMemory);
  }
}

bool SuggestionIndex::HeaderFits(const uint8_t* header, uint64_t size, int32_t entryCount) {
  if (LoadLE32(header) != kSuggestionIndexMagic ||
      LoadLE32(header + 4) != kSuggestionIndexVersion || LoadLE32(header + 8) != size ||
      entryCount < 0 || LoadLE32(header + 12) != uint32_t(entryCount))
    return false;
  const uint32_t nodes = LoadLE32(header + 16);
  const Layout l = LayoutFor(nodes, LoadLE32(header + 20), LoadLE32(header + 24),
                             LoadLE32(header + 28), LoadLE32(header + 32));
  return nodes > 0 && l.size == size;
}

bool SuggestionIndex::Parse(const uint8_t* data, std::size_t size, int32_t entryCount) {
  *this = SuggestionIndex();
  if (size < kSuggestionIndexHeaderSize || !HeaderFits(data, size, entryCount)) return false;
  const uint32_t nodes = LoadLE32(data + 16), candidates = LoadLE32(data + 20),
                 many = LoadLE32(data + 24), ownTexts = LoadLE32(data + 28),
                 textBytes = LoadLE32(data + 32);
  const Layout l = LayoutFor(nodes, candidates, many, ownTexts, textBytes);
  m_nodes = nodes;
  m_candidates = candidates;
  m_many = many;
  m_ownTexts = ownTexts;
  m_textBytes = textBytes;
  m_depths = data + l.depths;
  m_letters = data + l.letters;
  m_checkpoints = data + l.checkpoints;
  m_manyTable = data + l.many;
  m_candidateTable = data + l.candidates;
  m_textIndex = data + l.textIndex;
  m_texts = data + l.texts;
  return true;
}

bool SuggestionIndex::ManyCount(uint32_t node, uint32_t* count) const {
  uint32_t low = 0, high = m_many;
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    const uint32_t at = LoadLE32(m_manyTable + 8 * uint64_t(mid));
    if (at == node) {
      *count = LoadLE32(m_manyTable + 8 * uint64_t(mid) + 4);
      return true;
    }
    if (at < node)
      low = mid + 1;
    else
      high = mid;
  }
  return false;
}

bool SuggestionIndex::NodeCandidates(uint32_t node, uint32_t* first, uint32_t* count) const {
  if (node >= m_nodes) return false;
  const uint32_t base = node - node % kCheckpointSpacing;
  uint64_t before = LoadLE32(m_checkpoints + 4 * uint64_t(node / kCheckpointSpacing));
  for (uint32_t n = base; n <= node; ++n) {
    uint32_t here = uint32_t(CountCode(m_letters[n]));
    if (here == uint32_t(kManyCandidates) && !ManyCount(n, &here)) return false;
    if (n == node) {
      if (before + here > m_candidates) return false;
      *first = uint32_t(before);
      *count = here;
      return true;
    }
    before += here;
  }
  return false;
}

IndexCandidate SuggestionIndex::Candidate(uint32_t c) const {
  const uint32_t word = LoadLE32(m_candidateTable + 4 * uint64_t(c));
  return {int32_t(word & ((1u << kFormBit) - 1)), ((word >> kFormBit) & 1) != 0,
          uint8_t(word >> kCommonnessShift), TextKind((word >> kTextShift) & 3)};
}

void SuggestionIndex::Text(uint32_t c, const char* key, char* out) const {
  out[0] = '\0';
  const TextKind kind = Candidate(c).text;
  if (kind != TextKind::Own) {
    std::strncpy(out, key, kKeyBufferSize - 1);
    out[kKeyBufferSize - 1] = '\0';
    for (char* p = out; *p; ++p) {
      if (kind == TextKind::Key || (kind == TextKind::Capitalised && p != out)) break;
      if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
    }
    return;
  }
  // The text index is in candidate order.
  uint32_t low = 0, high = m_ownTexts;
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    const uint32_t at = LoadLE32(m_textIndex + 8 * uint64_t(mid));
    if (at < c) {
      low = mid + 1;
    } else if (at > c) {
      high = mid;
    } else {
      const uint32_t offset = LoadLE32(m_textIndex + 8 * uint64_t(mid) + 4);
      if (offset >= m_textBytes) return;
      const std::size_t room = std::min<std::size_t>(m_textBytes - offset, kKeyBufferSize - 1);
      const char* text = reinterpret_cast<const char*>(m_texts + offset);
      const std::size_t n = strnlen(text, room);
      std::memcpy(out, text, n);
      out[n] = '\0';
      return;
    }
  }
}

}  // namespace detail
}  // namespace lexvra

// Headword-key and word-index scans. The scan reads the whole index, folds
// every record into a key under the caller's options and globs it against
// the pattern. The first scan of an index that reads every block keeps the
// decoded blocks; the keys folded under each option set are kept beside
// them, grouped by their first byte, so that later scans only glob the keys
// that can match. Results are those of the scan over the file.
#include "engine/BlockCodec.h"
#include "engine/DictionaryFile.h"
#include "engine/EngineState.h"
#include "engine/SearchKey.h"

#include <algorithm>

namespace lexvra {
namespace {

using detail::EngineState;
using detail::FoldedKeys;

// Numbers that big are no entries; clamping keeps the arithmetic in range.
constexpr int64_t kNumberCeiling = int64_t(1) << 40;

detail::DirView DirectoryOf(const EngineState& st, IndexKind index) {
  return index == IndexKind::Headwords ? detail::ViewOf(st.keys) : detail::ViewOf(st.words);
}

// Calls f(record, ordinal) for every record of a decoded block (NUL at
// block[length]): records start at the block's first byte and after each
// record's NUL and any further NULs. f returns false to stop; so does this.
template <typename F>
bool ForEachRecord(const char* block, uint32_t length, F f) {
  uint32_t pos = 0;
  int64_t ordinal = 0;
  while (pos < length) {
    const char* record = block + pos;
    if (!f(record, ordinal)) return false;
    pos += uint32_t(std::strlen(record));
    while (pos < length && block[pos] == '\0') ++pos;
    ++ordinal;
  }
  return true;
}

// Calls f(n) for every entry number listed after the record's first colon:
// each run of digits is one number, anything else separates them. A record
// without a colon lists nothing.
template <typename F>
void ForEachListedEntry(const char* record, F f) {
  const char* p = std::strchr(record, ':');
  if (!p) return;
  ++p;
  while (*p != '\0') {
    if (*p < '0' || *p > '9') {
      ++p;
      continue;
    }
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) v = std::min(v * 10 + (*p - '0'), kNumberCeiling);
    f(v);
  }
}

// Whether record `ordinal` of headword-key block k is the key of an entry;
// gives the entry number.
inline bool KeyEntry(const EngineState& st, const detail::DirView& d, int k, int64_t ordinal,
                     int32_t* entry) {
  const int64_t n = d.itemBase[k] + ordinal;
  if (n < d.itemLow[k] || n >= d.itemHigh[k] || n >= st.headwordTotal) return false;
  *entry = int32_t(n);
  return true;
}

// Records what decoding block k of the index gave (GetBlockHealth).
void NoteBlock(EngineState& st, IndexKind index, int k, const char* block, uint32_t length) {
  if (index == IndexKind::Headwords)
    st.keys.Note(k, detail::CountRecords(block, length) == st.keys.ItemCount(k));
  else
    st.words.Note(k, detail::CountRecords(block, length) == st.words.ItemCount(k));
}

inline void Mark(EngineState& st, int32_t entry, int32_t* count) {
  if (detail::TestBit(st.live, entry)) return;
  detail::SetBit(st.live, entry);
  ++*count;
}

// The scan over the file: one seek, then every block read in turn into the
// shared buffers. With find-first set, stops at the first matching key and
// hands back its entry; otherwise marks every match.
DictStatus ScanFile(EngineState& st, IndexKind index, FoldOptions o, const char* pattern,
                    bool findFirst, int32_t* count, int32_t* first) {
  const detail::DirView d = DirectoryOf(st, index);
  if (d.blocks == 0) return DictStatus::Ok;
  if (!detail::SeekTo(st.file, d.firstBlock))
    return st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
  const char terminator = index == IndexKind::Headwords ? '\0' : ':';
  char key[kKeyBufferSize];
  for (int k = 0; k < d.blocks; ++k) {
    ++st.blockReads;
    if (std::fread(st.compressed, 1, d.length[k], st.file) != d.length[k])
      return st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
    const uint16_t length =
        uint16_t(DecodeBlock(st.compressed, d.length[k], st.decoded, detail::kDecodeCapacity));
    st.decoded[length] = 0;
    NoteBlock(st, index, k, reinterpret_cast<const char*>(st.decoded), length);
    const bool goOn = ForEachRecord(
        reinterpret_cast<const char*>(st.decoded), length, [&](const char* record, int64_t ord) {
          int32_t entry = -1;
          if (index == IndexKind::Headwords && !KeyEntry(st, d, k, ord, &entry)) return true;
          (void)MakeSearchKey(record, key, kSearchKeyLimit, o.foldCase, o.foldAccents, o.dropPunct,
                              terminator);
          if (!GlobMatch(pattern, key)) return true;
          if (findFirst) {
            *first = entry;
            return false;
          }
          if (index == IndexKind::Headwords) {
            Mark(st, entry, count);
          } else {
            ForEachListedEntry(record, [&](int64_t n) {
              if (n < st.headwordTotal) Mark(st, int32_t(n), count);
            });
          }
          return true;
        });
    if (!goOn) break;
  }
  return DictStatus::Ok;
}

// Reads and decodes every block of the index into the cache. False (and an
// empty cache) when a read fails or memory runs out.
bool FillRawCache(EngineState& st, IndexKind index) {
  detail::BlockStore& raw = st.index[int(index)].raw;
  const detail::DirView d = DirectoryOf(st, index);
  if (d.blocks > 0 && !detail::SeekTo(st.file, d.firstBlock)) return false;
  for (int k = 0; k < d.blocks; ++k) {
    ++st.blockReads;
    if (std::fread(st.compressed, 1, d.length[k], st.file) != d.length[k]) {
      raw.Release();
      return false;
    }
    const uint16_t length =
        uint16_t(DecodeBlock(st.compressed, d.length[k], st.decoded, detail::kDecodeCapacity));
    st.decoded[length] = 0;
    NoteBlock(st, index, k, reinterpret_cast<const char*>(st.decoded), length);
    if (!raw.Put(k, reinterpret_cast<const char*>(st.decoded), length)) {
      raw.Release();
      return false;
    }
  }
  raw.complete = true;
  return true;
}

bool BuildFoldedKeys(const EngineState& st, IndexKind index, FoldOptions o, FoldedKeys* out) {
  const detail::BlockStore& raw = st.index[int(index)].raw;
  const detail::DirView d = DirectoryOf(st, index);
  const char terminator = index == IndexKind::Headwords ? '\0' : ':';
  char key[kKeyBufferSize];
  bool ok = true;
  for (int k = 0; k < d.blocks && ok; ++k) {
    ForEachRecord(raw.data[k], raw.length[k], [&](const char* record, int64_t ord) {
      FoldedKeys::Record r{uint32_t(out->keys.Size()), -1, 0, 0};
      if (index == IndexKind::Headwords) {
        if (!KeyEntry(st, d, k, ord, &r.entry)) return true;
      } else {
        r.numbers = uint32_t(out->numbers.Size());
        ForEachListedEntry(record, [&](int64_t n) {
          if (n < st.headwordTotal) ok = ok && out->numbers.Push(int32_t(n));
        });
        r.numberEnd = uint32_t(out->numbers.Size());
        if (r.numberEnd == r.numbers) return ok;  // marks nothing whatever its key
      }
      (void)MakeSearchKey(record, key, kSearchKeyLimit, o.foldCase, o.foldAccents, o.dropPunct,
                          terminator);
      ok = ok && out->keys.Append(key, std::strlen(key) + 1) && out->records.Push(r);
      return ok;
    });
  }
  if (!ok) return false;

  // Stable grouping by the first byte of the key (0 for the empty key).
  const std::size_t records = out->records.Size();
  if (!out->byFirst.Reserve(records ? records : 1)) return false;
  uint32_t counts[256] = {};
  for (std::size_t i = 0; i < records; ++i)
    ++counts[static_cast<unsigned char>(out->keys[out->records[i].key])];
  out->groupStart[0] = 0;
  for (int c = 0; c < 256; ++c) out->groupStart[c + 1] = out->groupStart[c] + counts[c];
  uint32_t next[256];
  std::copy(out->groupStart, out->groupStart + 256, next);
  uint32_t* order = out->byFirst.Data();
  for (std::size_t i = 0; i < records; ++i)
    order[next[static_cast<unsigned char>(out->keys[out->records[i].key])]++] = uint32_t(i);
  out->built = true;
  return true;
}

// The folded keys of the index under the options, built if need be; null
// when caching is off or the cache cannot be filled.
const FoldedKeys* CachedKeys(EngineState& st, IndexKind index, FoldOptions o) {
  if (!st.caching) return nullptr;
  detail::IndexCache& cache = st.index[int(index)];
  if (!cache.raw.complete && !FillRawCache(st, index)) return nullptr;
  FoldedKeys& keys = cache.folded[detail::OptionSetIndex(o)];
  if (!keys.built && !BuildFoldedKeys(st, index, o, &keys)) {
    keys.Release();
    return nullptr;
  }
  return &keys;
}

// Calls f(record) for the records, in record order, whose key can match the
// pattern as far as its first byte tells; f returns false to stop.
template <typename F>
void ForEachCandidate(const FoldedKeys& keys, const char* pattern, F f) {
  const char c = pattern[0];
  if (c == '*' || c == '?') {
    for (std::size_t i = 0; i < keys.records.Size(); ++i)
      if (!f(keys.records[i])) return;
    return;
  }
  const unsigned char group = static_cast<unsigned char>(c);
  for (uint32_t i = keys.groupStart[group]; i < keys.groupStart[group + 1]; ++i)
    if (!f(keys.records[keys.byFirst[i]])) return;
}

}  // namespace

DictStatus DictionaryFile::SearchIndex(const char* pattern, FoldOptions options, IndexKind index,
                                       int32_t* count) {
  *count = 0;
  detail::AssertNotScanning(m_state);
  if (!m_state || !m_state->ready) return DictStatus::NotOpen;
  EngineState& st = *m_state;
  if (!pattern) pattern = "";
  std::memset(st.live, 0, st.matchBytes);
  int32_t found = 0;
  DictStatus status = DictStatus::Ok;
  if (const FoldedKeys* keys = CachedKeys(st, index, options)) {
    ForEachCandidate(*keys, pattern, [&](const FoldedKeys::Record& r) {
      if (!GlobMatch(pattern, keys->keys.Data() + r.key)) return true;
      if (index == IndexKind::Headwords) {
        Mark(st, r.entry, &found);
      } else {
        for (uint32_t i = r.numbers; i < r.numberEnd; ++i) Mark(st, keys->numbers[i], &found);
      }
      return true;
    });
  } else {
    status = ScanFile(st, index, options, pattern, false, &found, nullptr);
  }
  InvalidateBlockCache();
  *count = found;
  return status;
}

DictStatus DictionaryFile::FindFirstHeadword(const char* pattern, FoldOptions options,
                                             int32_t* entry) {
  *entry = -1;
  detail::AssertNotScanning(m_state);
  if (!m_state || !m_state->ready) return DictStatus::NotOpen;
  EngineState& st = *m_state;
  if (!pattern) pattern = "";
  int32_t first = -1;
  DictStatus status = DictStatus::Ok;
  if (const FoldedKeys* keys = CachedKeys(st, IndexKind::Headwords, options)) {
    ForEachCandidate(*keys, pattern, [&](const FoldedKeys::Record& r) {
      if (!GlobMatch(pattern, keys->keys.Data() + r.key)) return true;
      first = r.entry;
      return false;
    });
  } else {
    int32_t unused = 0;
    status = ScanFile(st, IndexKind::Headwords, options, pattern, true, &unused, &first);
  }
  InvalidateBlockCache();
  *entry = first;
  return status;
}

}  // namespace lexvra

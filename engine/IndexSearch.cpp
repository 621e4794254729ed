// Headword-key and word-index scans. The scan reads the whole index, folds
// every record into a key under the caller's options and globs it against
// the pattern. The first scan of an index that reads every block keeps the
// decoded blocks; the keys folded under each option set are kept beside
// them, grouped by their first byte, so that later scans only glob the keys
// that can match. Results are those of the scan over the file.
#include "engine/BlockQueue.h"
#include "engine/DictionaryFile.h"
#include "engine/Engine.h"
#include "engine/IndexRange.h"
#include "engine/SearchKey.h"

#include <algorithm>
#include <memory>
#include <new>

namespace lexvra {
namespace {

using detail::BlockBuffers;
using detail::BlockRange;
using detail::BlockStore;
using detail::DirView;
using detail::Engine;
using detail::FoldedKeys;

// Numbers that big are no entries; clamping keeps the arithmetic in range.
constexpr int64_t kNumberCeiling = int64_t(1) << 40;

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
inline bool KeyEntry(const Engine& e, const DirView& d, int k, int64_t ordinal, int32_t* entry) {
  const int64_t n = d.itemBase[k] + ordinal;
  if (n < d.itemLow[k] || n >= d.itemHigh[k] || n >= e.file.HeadwordTotal()) return false;
  *entry = int32_t(n);
  return true;
}

inline void Mark(Engine& e, int32_t entry, int32_t* count) {
  if (e.matches.Add(entry)) ++*count;
}

// Scans the records of decoded block k of the index. With find-first set,
// stops at the first matching key and hands back its entry; otherwise marks
// every match. A key can match only if it begins with the pattern's literal
// start (what comes before its first "*" or "?"), and that is told from the
// first few folded characters, so most records are never folded whole.
// False when find-first has found its entry.
bool ScanBlock(Engine& e, const DirView& d, IndexKind index, int k, const char* block,
               uint32_t length, FoldOptions o, const char* pattern, bool findFirst, int32_t* count,
               int32_t* first) {
  const char terminator = index == IndexKind::Headwords ? '\0' : ':';
  const int literal = int(std::min<std::size_t>(std::strcspn(pattern, "*?"), kSearchKeyLimit));
  char key[kKeyBufferSize];
  return ForEachRecord(block, length, [&](const char* record, int64_t ord) {
    int32_t entry = -1;
    if (index == IndexKind::Headwords && !KeyEntry(e, d, k, ord, &entry)) return true;
    if (!SearchKeyMayBegin(record, pattern, literal, kSearchKeyLimit, o.foldCase, o.foldAccents,
                           o.dropPunct, terminator))
      return true;
    (void)MakeSearchKey(record, key, kSearchKeyLimit, o.foldCase, o.foldAccents, o.dropPunct,
                        terminator);
    if (!GlobMatch(pattern, key)) return true;
    if (findFirst) {
      *first = entry;
      return false;
    }
    if (index == IndexKind::Headwords) {
      Mark(e, entry, count);
    } else {
      ForEachListedEntry(record, [&](int64_t n) {
        if (n < e.file.HeadwordTotal()) Mark(e, int32_t(n), count);
      });
    }
    return true;
  });
}

// Blocks below which the blocks of an index are decoded on the calling
// thread alone: starting a thread costs more than decoding a few blocks.
constexpr int kBlocksPerThread = 4;

// The decoding of index blocks for a walk in block order, by whichever
// thread the block queue gives a block to. Each block has its own state
// slot and store slot, written only by the thread that took it.
class IndexDecode {
 public:
  enum State : uint8_t {
    kKept,        // in the store
    kInBuffer,    // in the buffers of the thread that decoded it (the walk's)
    kMissing,     // decoded but not kept for want of memory: the walk decodes it again
    kUnreadable,  // the read failed
  };

  // Keeps the blocks it decodes when the engine keeps index blocks and the
  // store has its slots.
  IndexDecode(Engine& e, IndexKind index)
      : m_e(e),
        m_d(e.file.View(index)),
        m_raw(e.caches.Index(index).raw),
        m_keep(e.caches.KeepIndexBlocks() && m_raw.Reserve(m_d.blocks)) {}

  // Reads and decodes block k into buffers (pread, or through the stream
  // when the file has no descriptor, which only the calling thread does),
  // notes its health, and keeps it when the walk keeps blocks or `keep`
  // says so.
  State Decode(int k, const BlockBuffers& buffers, bool keep) {
    m_reads.fetch_add(1, std::memory_order_relaxed);
    const int32_t n = detail::ReadAndDecode(m_e.file.Descriptor(), m_e.file.Stream(), m_d.scanAt[k],
                                            m_d.length[k], buffers);
    if (n < 0) return kUnreadable;
    const char* block = reinterpret_cast<const char*>(buffers.decoded);
    m_d.Note(k, detail::CountRecords(block, uint32_t(n)) == m_d.ItemCount(k));
    m_length[k] = uint32_t(n);
    if (!keep) return kInBuffer;
    return m_raw.Put(k, block, uint32_t(n)) ? kKept : kMissing;
  }

  const DirView& View() const { return m_d; }
  BlockStore& Store() { return m_raw; }
  bool Keeps() const { return m_keep; }
  uint32_t Length(int k) const { return m_length[k]; }
  int Reads() { return m_reads.exchange(0); }
  State state[kMaxIndexBlocks];

 private:
  Engine& m_e;
  const DirView m_d;
  BlockStore& m_raw;
  const bool m_keep;
  uint32_t m_length[kMaxIndexBlocks];
  std::atomic<int> m_reads{0};
};

// A worker's decoding: its own buffers, every block kept.
class WorkerDecode {
 public:
  explicit WorkerDecode(IndexDecode* decode) : m_decode(decode), m_ok(m_own.Allocate()) {}
  explicit operator bool() const { return m_ok; }
  void operator()(int k) { m_decode->state[k] = m_decode->Decode(k, m_own.Get(), true); }

 private:
  IndexDecode* m_decode;
  detail::OwnBuffers m_own;
  bool m_ok;
};

// Walks the blocks [range.first, range.end) of the index in order, each
// decoded, calling visit(k, block, length) until it returns false. Blocks kept already are
// not read again. The others are read in turn on the calling thread into
// the engine's buffers, kept when the engine keeps index blocks; a walk of
// every block (`whole`) that keeps them has them decoded ahead on every
// processor. A walk that may stop early stays on the calling thread: waking
// another processor can take longer than the few blocks it would decode.
// Gives false when a block cannot be read; the blocks before it were
// visited, as a walk on one thread would.
template <typename Visit>
bool WalkBlocks(Engine& e, IndexKind index, bool whole, BlockRange range, Visit visit) {
  IndexDecode decode(e, index);
  const DirView& d = decode.View();
  BlockStore& raw = decode.Store();
  detail::BlockQueue queue(d.blocks);
  const BlockBuffers shared = e.cache.Borrow();
  for (int k = 0; k < d.blocks; ++k) {
    if (k < range.first || k >= range.end) {
      queue.Skip(k);
    } else if (raw.Data(k)) {
      decode.state[k] = IndexDecode::kKept;
      queue.Skip(k);
    }
  }
  if (whole && decode.Keeps() && !raw.Complete() && e.file.Descriptor() >= 0) {
    const int threads =
        std::min(detail::ScanThreadCount(e.scanThreads), d.blocks / kBlocksPerThread);
    if (threads > 1) {
      IndexDecode* const decoder = &decode;
      queue.Start(threads, [decoder] { return WorkerDecode(decoder); });
    }
  }
  // The calling thread decodes into the engine's buffers; what it takes
  // ahead of the walk (only with workers, which keep blocks) it keeps too.
  auto own = [&](int k) { decode.state[k] = decode.Decode(k, shared, decode.Keeps()); };
  bool ok = true;
  bool kept = range.first == 0 && range.end == d.blocks;  // every block is kept
  for (int k = range.first; k < range.end; ++k) {
    queue.WaitFor(k, own);
    IndexDecode::State state = decode.state[k];
    if (state == IndexDecode::kMissing) state = decode.Decode(k, shared, false);
    if (state == IndexDecode::kUnreadable) {
      ok = false;
      break;
    }
    const bool inStore = state == IndexDecode::kKept;
    kept = kept && inStore;
    const char* block = inStore ? raw.Data(k) : reinterpret_cast<const char*>(shared.decoded);
    const uint32_t length = inStore ? raw.Length(k) : decode.Length(k);
    if (!visit(k, block, length)) {
      kept = false;
      break;
    }
  }
  queue.Stop();
  e.blockReads += decode.Reads();
  if (ok && kept) raw.SetComplete();
  return ok;
}

// Every block of the index.
BlockRange AllBlocks(Engine& e, IndexKind index) {
  return BlockRange{0, e.file.View(index).blocks};
}

// The scan without folded keys: walks the blocks of the range, keeping each
// it has to read when the engine keeps index blocks, so a find-first scan
// that stops early decodes only the blocks up to its match, and the next
// scan of the index reads nothing it has read before.
DictResult ScanFile(Engine& e, IndexKind index, FoldOptions o, const char* pattern, bool findFirst,
                    BlockRange range, int32_t* count, int32_t* first) {
  const DirView d = e.file.View(index);
  if (range.first >= range.end) return DictStatus::Ok;
  const bool whole = !findFirst && range.first == 0 && range.end == d.blocks;
  const bool read =
      WalkBlocks(e, index, whole, range, [&](int k, const char* block, uint32_t length) {
        return ScanBlock(e, d, index, k, block, length, o, pattern, findFirst, count, first);
      });
  return read ? DictResult(DictStatus::Ok)
              : DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed);
}

// Reads and decodes every block of the index into the cache. False (and an
// empty cache) when a read fails or memory runs out.
bool FillRawCache(Engine& e, IndexKind index) {
  BlockStore& raw = e.caches.Index(index).raw;
  if (!WalkBlocks(e, index, true, AllBlocks(e, index),
                  [](int, const char*, uint32_t) { return true; }) ||
      !raw.Complete()) {
    raw.Release();
    return false;
  }
  return true;
}

bool BuildFoldedKeys(const Engine& e, const DirView& d, const BlockStore& raw, IndexKind index,
                     FoldOptions o, FoldedKeys* out) {
  const char terminator = index == IndexKind::Headwords ? '\0' : ':';
  char key[kKeyBufferSize];
  bool ok = true;
  for (int k = 0; k < d.blocks && ok; ++k) {
    ForEachRecord(raw.Data(k), raw.Length(k), [&](const char* record, int64_t ord) {
      FoldedKeys::Record r{uint32_t(out->keys.Size()), -1, 0, 0};
      if (index == IndexKind::Headwords) {
        if (!KeyEntry(e, d, k, ord, &r.entry)) return true;
      } else {
        r.numbers = uint32_t(out->numbers.Size());
        ForEachListedEntry(record, [&](int64_t n) {
          if (n < e.file.HeadwordTotal()) ok = ok && out->numbers.Push(int32_t(n));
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

// The folded keys of the index under the options when they are built.
const FoldedKeys* BuiltKeys(Engine& e, IndexKind index, FoldOptions o) {
  if (!e.caches.Folding()) return nullptr;
  const FoldedKeys& keys = e.caches.Index(index).folded[detail::OptionSetIndex(o)];
  return keys.built ? &keys : nullptr;
}

// The folded keys of the index under the options, built if need be; null
// when the engine does not fold or the cache cannot be filled.
const FoldedKeys* CachedKeys(Engine& e, IndexKind index, FoldOptions o) {
  if (!e.caches.Folding()) return nullptr;
  detail::IndexCache& cache = e.caches.Index(index);
  if (!cache.raw.Complete() && !FillRawCache(e, index)) return nullptr;
  FoldedKeys& keys = cache.folded[detail::OptionSetIndex(o)];
  if (!keys.built && !BuildFoldedKeys(e, e.file.View(index), cache.raw, index, o, &keys)) {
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

// How a search finds its records: the keys folded under its options when
// they are built; else, with the index's order mark and a start the
// pattern tells, only the run of blocks that can hold its matches
// (IndexRange.h) when that is not every block; else the folded keys, built
// now when the engine folds; else every block of the file.
struct SearchPlan {
  const FoldedKeys* keys = nullptr;
  BlockRange range;
  char start[detail::kMaxOrderedStart + 1] = {};
  std::size_t startLength = 0;

  bool Narrowed(const BlockRange& all) const {
    return range.first != all.first || range.end != all.end;
  }
};

// firstOnly: the search wants the first match only, and leaves the check of
// the block after the run until it has found none (FinishFirstOnly).
void PlanSearch(Engine& e, IndexKind index, FoldOptions o, const char* pattern, bool firstOnly,
                SearchPlan* plan) {
  plan->keys = BuiltKeys(e, index, o);
  if (plan->keys) return;
  const BlockRange all = AllBlocks(e, index);
  plan->range = all;
  if (e.file.Ordered(index)) {
    plan->startLength = detail::OrderedStart(pattern, o, index, plan->start);
    if (plan->startLength == 0 ||
        !detail::FindBlockRange(e, index, plan->start, plan->startLength, !firstOnly, &plan->range))
      plan->range = all;
  }
  if (!plan->Narrowed(all)) plan->keys = CachedKeys(e, index, o);
}

}  // namespace

DictResult DictionaryFile::SearchIndex(const char* pattern, FoldOptions options, IndexKind index,
                                       int32_t* count) {
  *count = 0;
  detail::AssertNotScanning(m_engine.get());
  if (!IsOpen()) return DictStatus::NotOpen;
  Engine& e = *m_engine;
  if (!pattern) pattern = "";
  e.matches.Clear();
  int32_t found = 0;
  DictResult result = DictStatus::Ok;
  SearchPlan plan;
  PlanSearch(e, index, options, pattern, false, &plan);
  if (const FoldedKeys* keys = plan.keys) {
    ForEachCandidate(*keys, pattern, [&](const FoldedKeys::Record& r) {
      if (!GlobMatch(pattern, keys->keys.Data() + r.key)) return true;
      if (index == IndexKind::Headwords) {
        Mark(e, r.entry, &found);
      } else {
        for (uint32_t i = r.numbers; i < r.numberEnd; ++i) Mark(e, keys->numbers[i], &found);
      }
      return true;
    });
  } else {
    result = ScanFile(e, index, options, pattern, false, plan.range, &found, nullptr);
  }
  e.cache.Invalidate();
  *count = found;
  return result;
}

DictResult DictionaryFile::FindFirstHeadword(const char* pattern, FoldOptions options,
                                             int32_t* entry) {
  *entry = -1;
  detail::AssertNotScanning(m_engine.get());
  if (!IsOpen()) return DictStatus::NotOpen;
  Engine& e = *m_engine;
  if (!pattern) pattern = "";
  int32_t first = -1;
  DictResult result = DictStatus::Ok;
  SearchPlan plan;
  PlanSearch(e, IndexKind::Headwords, options, pattern, true, &plan);
  if (const FoldedKeys* keys = plan.keys) {
    ForEachCandidate(*keys, pattern, [&](const FoldedKeys::Record& r) {
      if (!GlobMatch(pattern, keys->keys.Data() + r.key)) return true;
      first = r.entry;
      return false;
    });
  } else {
    int32_t unused = 0;
    result = ScanFile(e, IndexKind::Headwords, options, pattern, true, plan.range, &unused, &first);
    // Nothing in the run: that holds only if the block after it begins
    // above the start; else every block is read.
    if (result.ok() && first < 0 &&
        !detail::CheckBlockAfter(e, IndexKind::Headwords, plan.start, plan.startLength, plan.range))
      result = ScanFile(e, IndexKind::Headwords, options, pattern, true,
                        AllBlocks(e, IndexKind::Headwords), &unused, &first);
  }
  e.cache.Invalidate();
  *entry = first;
  return result;
}

DictResult DictionaryFile::ForEachIndexRecord(IndexKind index, const RecordVisitor& visit) {
  detail::AssertNotScanning(m_engine.get());
  if (!IsOpen()) return DictStatus::NotOpen;
  Engine& e = *m_engine;
  const DirView d = e.file.View(index);
  bool go = true;
  const bool read =
      d.blocks == 0 ||
      WalkBlocks(e, index, true, AllBlocks(e, index),
                 [&](int k, const char* block, uint32_t length) {
                   ForEachRecord(block, length, [&](const char* record, int64_t ordinal) {
                     int32_t entry = -1;
                     if (index == IndexKind::Headwords && !KeyEntry(e, d, k, ordinal, &entry))
                       return true;
                     go = visit(record, entry);
                     return go;
                   });
                   return go;
                 });
  e.cache.Invalidate();
  return read ? DictResult(DictStatus::Ok)
              : DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed);
}

}  // namespace lexvra

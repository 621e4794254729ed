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
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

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

// Scans the records of decoded block k of the index. With find-first set,
// stops at the first matching key and hands back its entry; otherwise marks
// every match. A key can match only if it begins with the pattern's literal
// start (what comes before its first "*" or "?"), and that is told from the
// first few folded characters, so most records are never folded whole.
// False when find-first has found its entry.
bool ScanBlock(EngineState& st, const detail::DirView& d, IndexKind index, int k, const char* block,
               uint32_t length, FoldOptions o, const char* pattern, bool findFirst, int32_t* count,
               int32_t* first) {
  const char terminator = index == IndexKind::Headwords ? '\0' : ':';
  const int literal = int(std::min<std::size_t>(std::strcspn(pattern, "*?"), kSearchKeyLimit));
  char key[kKeyBufferSize];
  return ForEachRecord(block, length, [&](const char* record, int64_t ord) {
    int32_t entry = -1;
    if (index == IndexKind::Headwords && !KeyEntry(st, d, k, ord, &entry)) return true;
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
      Mark(st, entry, count);
    } else {
      ForEachListedEntry(record, [&](int64_t n) {
        if (n < st.headwordTotal) Mark(st, int32_t(n), count);
      });
    }
    return true;
  });
}

// Reads block k of the index (at file offset `at`) through the stream and
// decodes it into the shared buffer, seeking only when the stream does not
// stand there already; gives its length, or -1 when the read fails.
int32_t ReadIndexBlock(EngineState& st, const detail::DirView& d, IndexKind index, int k,
                       int64_t at, bool* positioned) {
  if (!*positioned && !detail::SeekTo(st.file, at)) return -1;
  ++st.blockReads;
  if (std::fread(st.compressed, 1, d.length[k], st.file) != d.length[k]) return -1;
  *positioned = true;
  const int32_t length =
      int32_t(DecodeBlock(st.compressed, d.length[k], st.decoded, detail::kDecodeCapacity));
  st.decoded[length] = 0;
  NoteBlock(st, index, k, reinterpret_cast<const char*>(st.decoded), uint32_t(length));
  return length;
}

// Blocks below which the blocks of an index are decoded on the calling
// thread alone: starting a thread costs more than decoding a few blocks.
constexpr int kBlocksPerThread = 4;

// Decodes the blocks of an index ahead of a walk that takes them in order,
// on other threads, and keeps them. The workers and the walking thread take
// blocks from one counter in increasing order, each read with pread by the
// thread that takes it and decoded into buffers of its own; each block has
// its own slots (kept bytes, health, state), so no two threads write the
// same memory. The walking thread waits for the block it wants, decoding
// the next untaken ones itself meanwhile, so it never idles while blocks
// remain. A block that cannot be read, or kept for want of memory, is
// marked missing, and the walk reads it through the stream as it would have
// without the pipeline (so a read failure is met where the serial walk
// meets it). Stopping the pipeline lets the workers finish the block in
// hand and joins them.
class DecodePipeline {
 public:
  DecodePipeline(EngineState& st, IndexKind index, const detail::DirView& d)
      : m_st(st), m_index(index), m_d(d), m_raw(st.index[int(index)].raw) {
    for (int k = 0, p = 0; k < d.blocks; p += d.length[k], ++k) {
      m_at[k] = d.firstBlock + p;
      m_state[k].store(m_raw.data[k] ? kKept : kPending, std::memory_order_relaxed);
    }
  }
  ~DecodePipeline() { Stop(); }
  DecodePipeline(const DecodePipeline&) = delete;
  DecodePipeline& operator=(const DecodePipeline&) = delete;

  // Starts up to threads - 1 workers; false when none starts (the walk then
  // decodes alone).
  bool Start(int threads) {
    m_fd = m_st.file ? fileno(m_st.file) : -1;
    if (m_fd < 0) return false;
    m_started = detail::StartScanWorkers(m_workers, threads, [this] { Work(); });
    return m_started > 0;
  }

  // Block k kept, once it is; false when it is missing (the caller reads it).
  bool Wait(int k) {
    while (m_state[k].load(std::memory_order_acquire) == kPending) {
      if (TakeOne(m_st.compressed, m_st.decoded)) continue;
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [&] { return m_state[k].load(std::memory_order_acquire) != kPending; });
    }
    return m_state[k].load(std::memory_order_acquire) == kKept;
  }

  void Stop() {
    m_stop.store(true, std::memory_order_relaxed);
    for (int t = 0; t < m_started; ++t) m_workers[t].join();
    m_started = 0;
    m_st.blockReads += m_reads.exchange(0);
  }

 private:
  static constexpr uint8_t kPending = 0, kKept = 1, kMissing = 2;

  void Work() {
    std::unique_ptr<uint8_t[]> buffers(
        new (std::nothrow) uint8_t[detail::kCompressedBufferSize + kDecodedBufferSize]);
    if (!buffers) return;
    uint8_t* const compressed = buffers.get();
    while (!m_stop.load(std::memory_order_relaxed) &&
           TakeOne(compressed, compressed + detail::kCompressedBufferSize)) {
    }
  }

  // Decodes and keeps the next untaken block; false when none is left.
  bool TakeOne(uint8_t* compressed, uint8_t* decoded) {
    int k;
    do {
      k = m_next.fetch_add(1, std::memory_order_relaxed);
      if (k >= m_d.blocks) return false;
    } while (m_state[k].load(std::memory_order_relaxed) != kPending);
    uint8_t state = kMissing;
    m_reads.fetch_add(1, std::memory_order_relaxed);
    if (detail::ReadAt(m_fd, compressed, m_d.length[k], m_at[k])) {
      const uint32_t n =
          uint32_t(DecodeBlock(compressed, m_d.length[k], decoded, detail::kDecodeCapacity));
      decoded[n] = 0;
      const char* block = reinterpret_cast<const char*>(decoded);
      NoteBlock(m_st, m_index, k, block, n);
      if (m_raw.Put(k, block, n)) state = kKept;
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_state[k].store(state, std::memory_order_release);
    }
    m_wake.notify_all();
    return true;
  }

  EngineState& m_st;
  const IndexKind m_index;
  const detail::DirView m_d;
  detail::BlockStore& m_raw;
  int m_fd = -1;
  int64_t m_at[kMaxIndexBlocks];
  std::atomic<uint8_t> m_state[kMaxIndexBlocks];
  std::atomic<int> m_next{0};
  std::atomic<int> m_reads{0};
  std::atomic<bool> m_stop{false};
  std::thread m_workers[detail::kMaxScanThreads];
  int m_started = 0;
  std::mutex m_mutex;
  std::condition_variable m_wake;
};

// Walks the blocks of the index in order, each decoded and kept, calling
// visit(k, block, length) until it returns false. Blocks kept already are
// not read again; the others are read in turn through the stream, or, for a
// walk of every block (`whole`) with enough of them, decoded ahead on every
// processor. A walk that may stop early stays on the calling thread: waking
// another processor can take longer than the few blocks it would decode.
// A block that cannot be kept for want of memory is visited from the shared
// buffer. Gives false when a block cannot be read.
template <typename Visit>
bool WalkKeptBlocks(EngineState& st, IndexKind index, bool whole, Visit visit) {
  const detail::DirView d = DirectoryOf(st, index);
  detail::BlockStore& raw = st.index[int(index)].raw;
  std::unique_ptr<DecodePipeline> pipeline;
  if (whole && !raw.complete) {
    const int threads = std::min(detail::ScanThreadCount(st), d.blocks / kBlocksPerThread);
    if (threads > 1) {
      pipeline.reset(new (std::nothrow) DecodePipeline(st, index, d));
      if (pipeline && !pipeline->Start(threads)) pipeline.reset();
    }
  }
  int64_t at = d.firstBlock;
  bool positioned = false;  // the stream stands at block k
  bool kept = true;         // every block is kept
  bool ok = true;
  for (int k = 0; k < d.blocks; at += d.length[k], ++k) {
    // Block k's slots are the pipeline's until it has done with them.
    const char* block = nullptr;
    uint32_t length = 0;
    if (!pipeline || pipeline->Wait(k)) {
      block = raw.data[k];
      length = raw.length[k];
    }
    if (block) {
      positioned = false;
    } else {
      const int32_t n = ReadIndexBlock(st, d, index, k, at, &positioned);
      if (n < 0) {
        ok = false;
        break;
      }
      length = uint32_t(n);
      block = reinterpret_cast<const char*>(st.decoded);
      if (!raw.Put(k, block, length)) kept = false;
    }
    if (!visit(k, block, length)) {
      kept = false;
      break;
    }
  }
  if (pipeline) pipeline->Stop();
  if (ok && kept) raw.complete = true;
  return ok;
}

// The scan without folded keys. When the engine keeps the decoded index
// blocks, it walks them, keeping each block it has to read, so a find-first
// scan that stops early decodes only the blocks up to its match, and the
// next scan of the index reads nothing it has read before. Otherwise it reads the file: one seek,
// then every block in turn into the shared buffers.
DictStatus ScanFile(EngineState& st, IndexKind index, FoldOptions o, const char* pattern,
                    bool findFirst, int32_t* count, int32_t* first) {
  const detail::DirView d = DirectoryOf(st, index);
  if (d.blocks == 0) return DictStatus::Ok;
  if (st.keepBlocks) {
    const bool read =
        WalkKeptBlocks(st, index, !findFirst, [&](int k, const char* block, uint32_t length) {
          return ScanBlock(st, d, index, k, block, length, o, pattern, findFirst, count, first);
        });
    return read ? DictStatus::Ok : st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
  }
  if (!detail::SeekTo(st.file, d.firstBlock))
    return st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
  bool positioned = true;
  for (int k = 0; k < d.blocks; ++k) {
    const int32_t length = ReadIndexBlock(st, d, index, k, 0, &positioned);
    if (length < 0) return st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
    if (!ScanBlock(st, d, index, k, reinterpret_cast<const char*>(st.decoded), uint32_t(length), o,
                   pattern, findFirst, count, first))
      break;
  }
  return DictStatus::Ok;
}

// Reads and decodes every block of the index into the cache. False (and an
// empty cache) when a read fails or memory runs out.
bool FillRawCache(EngineState& st, IndexKind index) {
  detail::BlockStore& raw = st.index[int(index)].raw;
  if (!WalkKeptBlocks(st, index, true, [](int, const char*, uint32_t) { return true; }) ||
      !raw.complete) {
    raw.Release();
    return false;
  }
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

// Every block of the index in order, decoded, until visit(k, block, length)
// returns false: the kept blocks when the engine keeps them, else read from
// the file in turn. False when a block cannot be read.
template <typename Visit>
bool WalkIndexBlocks(EngineState& st, IndexKind index, Visit visit) {
  const detail::DirView d = DirectoryOf(st, index);
  if (d.blocks == 0) return true;
  if (st.keepBlocks) return WalkKeptBlocks(st, index, true, visit);
  if (!detail::SeekTo(st.file, d.firstBlock)) return false;
  bool positioned = true;
  for (int k = 0; k < d.blocks; ++k) {
    const int32_t length = ReadIndexBlock(st, d, index, k, 0, &positioned);
    if (length < 0) return false;
    if (!visit(k, reinterpret_cast<const char*>(st.decoded), uint32_t(length))) break;
  }
  return true;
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

DictStatus DictionaryFile::ForEachIndexRecord(IndexKind index, const RecordVisitor& visit) {
  detail::AssertNotScanning(m_state);
  if (!m_state || !m_state->ready) return DictStatus::NotOpen;
  EngineState& st = *m_state;
  const detail::DirView d = DirectoryOf(st, index);
  bool go = true;
  const bool read = WalkIndexBlocks(st, index, [&](int k, const char* block, uint32_t length) {
    ForEachRecord(block, length, [&](const char* record, int64_t ordinal) {
      int32_t entry = -1;
      if (index == IndexKind::Headwords && !KeyEntry(st, d, k, ordinal, &entry)) return true;
      go = visit(record, entry);
      return go;
    });
    return go;
  });
  InvalidateBlockCache();
  return read ? DictStatus::Ok : st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
}

}  // namespace lexvra

// Internal: the state behind DictionaryFile, shared by the engine's source
// files (DictionaryFile.cpp, MatchSet.cpp, IndexSearch.cpp, FullText.cpp).
// Not part of the public interface.
#pragma once

#include "engine/BlockCodec.h"
#include "engine/DictionaryFile.h"
#include "engine/FullText.h"

#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <type_traits>
#include <vector>

namespace lexvra {
namespace detail {

// Compressed blocks are read whole into this buffer: any 16-bit block
// length fits, and so does the search form of any decoded block with its
// NUL, which the full-text scan writes there.
constexpr std::size_t kCompressedBufferSize = 65536;
constexpr std::size_t kDecodeCapacity = kDecodedBufferSize - 1;
constexpr uint16_t kNoBlock = 0xFFFF;
// Most threads a full-text scan uses.
constexpr int kMaxScanThreads = 16;

// A growable array of plain values on malloc/realloc: growth reports failure
// instead of throwing. Elements move on growth, so callers keep indexes.
template <typename T>
class PodVec {
  static_assert(std::is_trivially_copyable<T>::value, "plain values only");

 public:
  PodVec() = default;
  ~PodVec() { Release(); }
  PodVec(const PodVec&) = delete;
  PodVec& operator=(const PodVec&) = delete;

  [[nodiscard]] bool Reserve(std::size_t n) {
    if (n <= m_capacity) return true;
    std::size_t capacity = m_capacity ? m_capacity : 16;
    while (capacity < n) capacity *= 2;
    void* p = std::realloc(m_data, capacity * sizeof(T));
    if (!p) return false;
    m_data = static_cast<T*>(p);
    m_capacity = capacity;
    return true;
  }
  [[nodiscard]] bool Push(const T& v) {
    if (m_size == m_capacity && !Reserve(m_size + 1)) return false;
    m_data[m_size++] = v;
    return true;
  }
  [[nodiscard]] bool Append(const T* p, std::size_t n) {
    if (!Reserve(m_size + n)) return false;
    if (n) std::memcpy(m_data + m_size, p, n * sizeof(T));
    m_size += n;
    return true;
  }
  void Release() {
    std::free(m_data);
    m_data = nullptr;
    m_size = m_capacity = 0;
  }
  void Clear() { m_size = 0; }  // keeps the memory
  T* Data() { return m_data; }
  const T* Data() const { return m_data; }
  std::size_t Size() const { return m_size; }
  T& operator[](std::size_t i) { return m_data[i]; }
  const T& operator[](std::size_t i) const { return m_data[i]; }

 private:
  T* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

struct DirRecord {
  uint32_t offset;      // from the start of the region
  uint32_t cumulative;  // items in blocks 0..k together
};

// One block directory as Open read it, with what the scans derive from it.
// Items are numbered by the directory: item i of block k is number
// itemBase[k] + i, and it belongs to block k only when that number lies in
// [itemLow[k], itemHigh[k]). That is how entry access finds an entry (the
// first block whose cumulative count exceeds the number), so the scans and
// entry access agree even when a block holds more or fewer items than its
// count, and a broken block never shifts the numbers of the blocks after it.
// In a well-formed file block k holds exactly its items and the range is
// [cumulative(k - 1), cumulative(k)).
template <int kMaxBlocks>
struct Directory {
  int32_t blocks = 0;             // N
  int64_t regionStart = 0;        // file position of the region
  int64_t firstBlock = 0;         // file position of block 0
  DirRecord records[kMaxBlocks];  // N + 1 records
  uint16_t length[kMaxBlocks];    // offset(k + 1) - offset(k), as 16 bits
  int64_t itemBase[kMaxBlocks];
  int64_t itemLow[kMaxBlocks];
  int64_t itemHigh[kMaxBlocks];
  // BlockHealth of each block; Open clears it. The parallel full-text scan
  // writes one byte per block from the thread that decoded it.
  uint8_t health[kMaxBlocks];

  int64_t ItemCount(int k) const { return itemHigh[k] - itemBase[k]; }

  // Records what decoding block k gave: sound when it holds the number of
  // items its record gives it.
  void Note(int k, bool sound) {
    health[k] = uint8_t(sound ? BlockHealth::Sound : BlockHealth::Damaged);
  }
};

// Read-only view of any directory, so that scans need no template.
struct DirView {
  int32_t blocks;
  int64_t firstBlock;
  const uint16_t* length;
  const int64_t* itemBase;
  const int64_t* itemLow;
  const int64_t* itemHigh;
};

template <int kMaxBlocks>
DirView ViewOf(const Directory<kMaxBlocks>& d) {
  return DirView{d.blocks, d.firstBlock, d.length, d.itemBase, d.itemLow, d.itemHigh};
}

// Decoded blocks of one region kept in memory, each NUL-terminated.
struct BlockStore {
  char* data[kMaxTextBlocks] = {};
  uint32_t length[kMaxTextBlocks] = {};
  bool complete = false;  // every block of the region is here
  // Slots from here on are empty. Atomic: the index decode's workers put
  // blocks at once, each its own slot.
  std::atomic<int> used{0};

  [[nodiscard]] bool Put(int k, const char* bytes, uint32_t n) {
    char* p = static_cast<char*>(std::malloc(std::size_t(n) + 1));
    if (!p) return false;
    std::memcpy(p, bytes, n);
    p[n] = '\0';
    std::free(data[k]);
    data[k] = p;
    length[k] = n;
    int seen = used.load(std::memory_order_relaxed);
    while (seen < k + 1 && !used.compare_exchange_weak(seen, k + 1, std::memory_order_relaxed)) {
    }
    return true;
  }
  // Only the slots in use are visited: a store is released on every Open,
  // Close and failed fill, mostly empty or holding a small file's blocks.
  void Release() {
    const int n = used.load(std::memory_order_relaxed);
    for (int k = 0; k < n; ++k) {
      std::free(data[k]);
      data[k] = nullptr;
      length[k] = 0;
    }
    used.store(0, std::memory_order_relaxed);
    complete = false;
  }
  ~BlockStore() { Release(); }
};

// Keys of one index folded under one option set, in record order. Only the
// records that can mark an entry are kept: headword keys that number an
// entry, word-index records that list at least one entry.
struct FoldedKeys {
  struct Record {
    uint32_t key;        // offset of the NUL-terminated key in keys
    int32_t entry;       // headword keys: the entry number
    uint32_t numbers;    // word index: first listed entry in numbers
    uint32_t numberEnd;  // word index: one past the last
  };
  bool built = false;
  PodVec<char> keys;
  PodVec<Record> records;
  PodVec<int32_t> numbers;
  // Records grouped by the first byte of their key, record order kept within
  // a group: byFirst[groupStart[c] .. groupStart[c + 1]) for byte c.
  PodVec<uint32_t> byFirst;
  uint32_t groupStart[257] = {};

  void Release() {
    built = false;
    keys.Release();
    records.Release();
    numbers.Release();
    byFirst.Release();
  }
};

// The headword form of the entry text [p, textEnd) (GetEntryText) into
// out[0 .. n), n <= room; returns n. Writes no NUL.
std::size_t CopyHeadwordForm(const char* p, const char* textEnd, char* out, std::size_t room);

// Entries of a decoded entry-text block [block, block + length): each NUL
// ends one, and bytes after the last NUL make one more.
inline int64_t CountItems(const char* block, std::size_t length) {
  int64_t n = 0;
  std::size_t pos = 0;
  while (pos < length) {
    const void* nul = std::memchr(block + pos, 0, length - pos);
    pos = nul ? std::size_t(static_cast<const char*>(nul) - block) + 1 : length;
    ++n;
  }
  return n;
}

// Records of a decoded index block as the index scans number them: one at
// the block's first byte and one after each run of NULs that more bytes
// follow.
inline int64_t CountRecords(const char* block, std::size_t length) {
  int64_t n = 0;
  std::size_t pos = 0;
  while (pos < length) {
    ++n;
    const void* nul = std::memchr(block + pos, 0, length - pos);
    if (!nul) break;
    pos = std::size_t(static_cast<const char*>(nul) - block);
    while (pos < length && block[pos] == '\0') ++pos;
  }
  return n;
}

inline bool SeekTo(std::FILE* file, int64_t position) {
  return fseeko(file, off_t(position), SEEK_SET) == 0;
}

inline bool TestBit(const uint8_t* set, int32_t n) {
  return (set[n >> 3] >> (n & 7)) & 1;
}
inline void SetBit(uint8_t* set, int32_t n) {
  set[n >> 3] = uint8_t(set[n >> 3] | (1u << (n & 7)));
}

constexpr int kOptionSets = 8;
inline int OptionSetIndex(FoldOptions o) {
  return (o.foldCase ? 1 : 0) | (o.foldAccents ? 2 : 0) | (o.dropPunct ? 4 : 0);
}

struct IndexCache {
  BlockStore raw;
  FoldedKeys folded[kOptionSets];
  void Release() {
    raw.Release();
    for (FoldedKeys& f : folded) f.Release();
  }
};

struct EngineState {
  // --- File and directories (Open) ---
  std::FILE* file = nullptr;
  bool ready = false;  // Open succeeded; the directories below are sound
  uint8_t header[32] = {};
  int32_t entryCount = 0;
  int32_t headwordTotal = 0;      // of the open file (0 when closed)
  int32_t heldHeadwordTotal = 0;  // the last total read; sizes the match set
  int64_t attributeStart = 0;
  int64_t attributeSize = 0;
  detail::Directory<kMaxTextBlocks> text;
  detail::Directory<kMaxHeadwordBlocks> keys;
  detail::Directory<kMaxIndexBlocks> words;

  // --- Working buffers (allocated by Open, freed by Close) ---
  uint8_t* compressed = nullptr;  // kCompressedBufferSize
  uint8_t* decoded = nullptr;     // kDecodedBufferSize
  char* entryText = nullptr;      // kEntryTextSize
  char* foldedText = nullptr;     // kEntryTextSize
  uint16_t* hitStart = nullptr;   // kMaxHits
  uint16_t* hitEnd = nullptr;     // kMaxHits

  // --- One-block entry cache ---
  uint16_t cachedBlock = detail::kNoBlock;
  uint16_t decodedLength = 0;
  uint16_t entryTextLength = 0;

  // --- Match set ---
  uint8_t live[kMatchSetCapacity] = {};
  uint8_t saved[kMatchSetCapacity] = {};
  uint16_t matchBytes = 0;
  int32_t savedCount = 0;

  // --- Full-text state ---
  QueryMode mode = QueryMode::None;
  char highlight[2][kMaxTermLength + 1] = {};
  uint16_t highlightLength[2] = {};
  bool highlightExact[2] = {};
  uint16_t highlightCount = 0;
  uint16_t hitCount = 0;
  uint16_t mergedHitCount = 0;

  // --- Scan caches and threads ---
  bool caching = true;             // ScanCaching::All
  bool keepBlocks = true;          // the decoded index blocks (ScanCaching other than None)
  int scanThreads = 0;             // 0: one per processor (TEST_SetScanThreads)
  int32_t damagedTextBlocks = -1;  // of the last whole full-text scan; -1 none
  detail::IndexCache index[2];     // IndexKind::Headwords, IndexKind::Words
  detail::BlockStore textFolded;
  detail::BlockStore textSource;
  // SetScanHeadwords: the headword forms of the entries the last full-text
  // search selected, per entry-text block, as records of the entry number
  // (4 bytes, native order), the headword form and its NUL.
  bool keepHeadwords = false;
  detail::BlockStore scanHeadwords;

  int blockReads = 0;
  DictError error = DictError::None;  // LastError

  // Records why an operation fails and passes its status on.
  DictStatus Fail(DictError why, DictStatus status) {
    error = why;
    return status;
  }

  // Set while FullTextSearch runs: its progress callback runs inside the
  // scan, and a call from there that changes state would break the scan.
  bool scanning = false;

  void ReleaseCaches() {
    index[0].Release();
    index[1].Release();
    textFolded.Release();
    textSource.Release();
  }
};

// Reads n bytes at `at` with pread, which leaves the stream's position
// alone and lets threads read at once; false when the file ends first or
// the read fails.
inline bool ReadAt(int fd, uint8_t* out, std::size_t n, int64_t at) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, out, n, off_t(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    at += got;
    n -= std::size_t(got);
  }
  return true;
}

// Threads for a scan that decodes many blocks: the test hook's choice,
// else one per processor this process may run on (taskset and cgroup limits
// narrow the set), at most kMaxScanThreads.
int ScanThreadCount(const EngineState& st);

// The processor the calling thread runs on, or -1 where that is unknown.
int CurrentProcessor();

// Moves the calling scan thread to the k-th processor after `from` (the
// processor of the thread that started it) among those this process may
// run on, counting round, and then lets it run on any of them again. A new
// thread otherwise starts beside the thread that made it and may share its
// processor for tens of milliseconds, until the scheduler balances them,
// which is most of a scan. Does nothing where the processors cannot be read
// or set.
void SpreadScanThread(int k, int from);

// Starts up to threads - 1 scan workers into workers[0 ..], each running
// work() on a processor of its own (SpreadScanThread); returns how many
// started (fewer when a thread cannot be made: the caller does the rest).
template <typename Work>
int StartScanWorkers(std::thread* workers, int threads, const Work& work) {
  int started = 0;
  const int from = CurrentProcessor();
  for (int t = 1; t < threads && t < kMaxScanThreads; ++t) {
    try {
      workers[started] = std::thread([t, from, work] {
        SpreadScanThread(t, from);
        work();
      });
      ++started;
    } catch (...) {
      break;
    }
  }
  return started;
}

// The processor SpreadScanThread moves the k-th thread to, among the
// allowed processors in increasing order: the k-th after `from`, counting
// round; -1 when fewer than two are allowed or `from` is unknown.
int SpreadTarget(const std::vector<int>& allowed, int k, int from);

// The threading rule of DictionaryFile: no call that changes state while
// a full-text scan is running on this instance (from its progress callback).
inline void AssertNotScanning(const EngineState* st) {
  assert((!st || !st->scanning) && "DictionaryFile called from inside its own scan");
  (void)st;
}

}  // namespace detail
}  // namespace lexvra

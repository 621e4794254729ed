// The open dictionary file: its stream, its header and the three block
// directories read from it, with what the scans derive from them. Layout:
// docs/file-format.md.
//
// Invariant: Ready() only after an Open that read every directory without a
// failure; then the directories are sound (their counts within the format's
// limits, the entry count equal to the headword total), and they do not
// change until Close. A failed Open keeps the stream until Close but is
// never Ready.
#pragma once

#include "engine/DictionaryFile.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace lexvra {
namespace detail {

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
  // Where the scans read block k: block 0's position plus the lengths of
  // the blocks before it, since they read a region's blocks back to back.
  int64_t scanAt[kMaxBlocks];
  int64_t itemBase[kMaxBlocks];
  int64_t itemLow[kMaxBlocks];
  int64_t itemHigh[kMaxBlocks];
  // The largest cumulative count of blocks 0 .. k: the first block whose
  // cumulative count exceeds n is the first whose reach does, and reach
  // never falls, so that block is found by halving.
  int64_t reach[kMaxBlocks];
  // BlockHealth of each block; Open clears it. A parallel scan writes one
  // byte per block from the thread that decoded it.
  uint8_t health[kMaxBlocks];

  int64_t ItemCount(int k) const { return itemHigh[k] - itemBase[k]; }
  // File position of block k, as entry access reads it.
  int64_t BlockAt(int k) const { return regionStart + records[k].offset; }
  // cumulative(N - 1): the number of items in the region.
  uint32_t Total() const { return blocks ? records[blocks - 1].cumulative : 0; }

  // Records what decoding block k gave: sound when it holds the number of
  // items its record gives it.
  void Note(int k, bool sound) {
    health[k] = uint8_t(sound ? BlockHealth::Sound : BlockHealth::Damaged);
  }
};

// Read-only view of an index directory, so that the index scans need no
// template; health is written through it as the scans decode.
struct DirView {
  int32_t blocks;
  const uint16_t* length;
  const int64_t* scanAt;
  const int64_t* itemBase;
  const int64_t* itemLow;
  const int64_t* itemHigh;
  uint8_t* health;

  int64_t ItemCount(int k) const { return itemHigh[k] - itemBase[k]; }
  void Note(int k, bool sound) const {
    health[k] = uint8_t(sound ? BlockHealth::Sound : BlockHealth::Damaged);
  }
};

template <int kMaxBlocks>
DirView ViewOf(Directory<kMaxBlocks>& d) {
  return DirView{d.blocks, d.length, d.scanAt, d.itemBase, d.itemLow, d.itemHigh, d.health};
}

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

class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Takes over the stream (null gives 8) and reads the header and the three
  // directories, checking the format's limits in the file's order; the
  // first failure decides the result. The stream stays until Close either
  // way.
  DictResult Open(std::FILE* stream);
  // Closes the stream: 6 when that fails, 5 when there was none.
  DictResult Close();

  bool Ready() const { return m_ready; }
  std::FILE* Stream() const { return m_file; }
  // The stream's file descriptor, or -1 (a stream in memory has none).
  int Descriptor() const { return m_file ? fileno(m_file) : -1; }

  // Whether the header carries the index's order mark (kWordOrderMark,
  // kHeadwordOrderMark).
  bool Ordered(IndexKind index) const { return m_ordered[int(index)]; }

  int32_t EntryCount() const { return m_entryCount; }
  int32_t HeadwordTotal() const { return m_headwordTotal; }
  // The last headword total read from a headword-key directory, kept across
  // Close (it sizes the match set even after a failed Open).
  int32_t HeldHeadwordTotal() const { return m_heldHeadwordTotal; }

  // The entry-text block GetEntryText reads entry from: the first whose
  // cumulative count exceeds it; -1 when there is none or it is not Ready.
  int EntryTextBlock(int32_t entry) const;

  // Words first .. first + count - 1 of the attribute table into out; an
  // entry past the end of the table reads as 0. REQUIRES: Ready, the range
  // within the entries.
  DictResult ReadAttributes(int32_t first, int32_t count, uint32_t* out);

  // The suggestion section: where it starts in the file and its size (0
  // when there is none).
  int64_t SuggestionStart() const { return m_suggestionStart; }
  int64_t SuggestionSize() const { return m_suggestionSize; }
  // Size bytes from offset of the section into out. REQUIRES: Ready, the
  // range within the section.
  DictResult ReadSuggestionBytes(uint64_t offset, std::size_t size, uint8_t* out);

  DirView View(IndexKind index) {
    return index == IndexKind::Headwords ? ViewOf(keys) : ViewOf(words);
  }

  Directory<kMaxTextBlocks> text;
  Directory<kMaxHeadwordBlocks> keys;
  Directory<kMaxIndexBlocks> words;

 private:
  DictResult ReadLayout();
  template <int kMaxBlocks>
  DictResult ReadDirectory(int64_t regionStart, Directory<kMaxBlocks>* dir);
  void Clear();

  std::FILE* m_file = nullptr;
  bool m_ready = false;
  uint8_t m_header[32] = {};
  int32_t m_entryCount = 0;
  int32_t m_headwordTotal = 0;
  int32_t m_heldHeadwordTotal = 0;
  int64_t m_attributeStart = 0;
  int64_t m_attributeSize = 0;
  int64_t m_suggestionStart = 0;
  int64_t m_suggestionSize = 0;
  bool m_ordered[2] = {};  // IndexKind::Headwords, IndexKind::Words
};

}  // namespace detail
}  // namespace lexvra

// What the scans keep so that a repeated search does not decode the file
// again: each index's decoded blocks and its keys folded under each option
// set, the decoded entry text in its search form and as written, and the
// headword forms of the entries the last full-text search selected.
//
// Invariants: a store marked complete holds every block of its region,
// decoded without a read failure; folded keys marked built hold every
// record of the complete decoded index that can mark an entry. A scan that
// fails or stops never marks anything complete, so an incomplete store is
// only ever a head start for the next scan, never an answer. Each block has
// its own slot in a store, so the threads of a scan may fill different
// blocks at once.
#pragma once

#include "engine/Buffer.h"
#include "engine/DictionaryFile.h"

#include <cstdint>
#include <cstring>

namespace lexvra {
namespace detail {

// One decoded block a store keeps, NUL-terminated at its length.
struct StoredBlock {
  Buffer<char> data;
  uint32_t length = 0;
};

// Decoded blocks of one region kept in memory, each NUL-terminated. The
// slots are made for the region's blocks when the first scan that keeps
// blocks begins (Reserve), before any of its threads runs; a store without
// slots holds nothing.
class BlockStore {
 public:
  // Slots for blocks 0 .. blocks - 1; false when memory runs out. Keeps what
  // it holds when it has as many slots already.
  // REQUIRES: no thread is putting blocks.
  [[nodiscard]] bool Reserve(int blocks) {
    if (m_slots.Size() == std::size_t(blocks)) return true;
    Release();
    return m_slots.Allocate(std::size_t(blocks));
  }
  // Keeps a copy of bytes[0 .. n) as block k; false when memory runs out or
  // there is no slot (the slot then keeps what it held).
  [[nodiscard]] bool Put(int k, const char* bytes, uint32_t n) {
    if (k < 0 || std::size_t(k) >= m_slots.Size()) return false;
    Buffer<char> copy;
    if (!copy.Allocate(std::size_t(n) + 1)) return false;
    std::memcpy(copy.Data(), bytes, n);
    copy[n] = '\0';
    m_slots[k].data = std::move(copy);
    m_slots[k].length = n;
    return true;
  }
  const char* Data(int k) const {
    return std::size_t(k) < m_slots.Size() ? m_slots[k].data.Data() : nullptr;
  }
  uint32_t Length(int k) const { return std::size_t(k) < m_slots.Size() ? m_slots[k].length : 0; }
  bool Complete() const { return m_complete; }
  void SetComplete() { m_complete = true; }
  void Release() {
    m_slots.Release();
    m_complete = false;
  }

 private:
  Buffer<StoredBlock> m_slots;
  bool m_complete = false;  // every block of the region is here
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
  void ReleaseFolded() {
    for (FoldedKeys& f : folded) f.Release();
  }
};

class ScanCaches {
 public:
  // DictionaryFile::SetScanCaching: a smaller setting drops what it no
  // longer keeps.
  void Set(DictionaryFile::ScanCaching what);
  // Whether the scans fill the folded keys and the decoded text (All).
  bool Folding() const { return m_all; }
  // Whether the index scans keep the blocks they decode (not None).
  bool KeepIndexBlocks() const { return m_indexBlocks; }

  IndexCache& Index(IndexKind index) { return m_index[int(index)]; }
  BlockStore textFolded;
  BlockStore textSource;

  // SetScanHeadwords: the headword forms of the entries the last full-text
  // search selected, per entry-text block, as records of the entry number
  // (4 bytes, native order), the headword form and its NUL.
  bool keepHeadwords = false;
  BlockStore headwords;
  // The kept headword form of entry in block k, or null.
  const char* KeptHeadword(int k, int32_t entry) const;

  // Everything but the kept headwords (Open, Close, ScanCaching::None).
  void Release() {
    m_index[0].Release();
    m_index[1].Release();
    textFolded.Release();
    textSource.Release();
  }

 private:
  bool m_all = true;
  bool m_indexBlocks = true;
  IndexCache m_index[2];  // IndexKind::Headwords, IndexKind::Words
};

}  // namespace detail
}  // namespace lexvra

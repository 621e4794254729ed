// Internal: the parts behind DictionaryFile, each keeping its own
// invariants in its own file, and what the operations share besides them.
// Not part of the public interface.
//
//   OpenFile     the stream, the header and the three block directories
//   BlockCache   the one-block entry cache and the engine's block buffers
//   MatchSet     the live and saved bitmaps
//   HitMarker    the terms of the last full-text search and hit marking
//   ScanCaches   what the scans keep between searches
//
// The scans themselves are in IndexSearch.cpp and FullText.cpp; both hand
// their blocks out through a BlockQueue (engine/BlockQueue.h).
#pragma once

#include "engine/BlockCache.h"
#include "engine/Buffer.h"
#include "engine/DictionaryFile.h"
#include "engine/HitMarker.h"
#include "engine/MatchSet.h"
#include "engine/OpenFile.h"
#include "engine/ScanCaches.h"

#include <cassert>
#include <cstdint>

namespace lexvra {
namespace detail {

struct Engine {
  OpenFile file;
  BlockCache cache;
  MatchSet matches;
  HitMarker hits;
  ScanCaches caches;

  // The entry-text buffer (kEntryTextSize) and the length of what it holds.
  Buffer<char> entryText;
  uint16_t entryTextLength = 0;
  // A byte per entry: what the threads of a full-text scan selected.
  Buffer<uint8_t> selected;

  int scanThreads = 0;             // 0: one per processor (TEST_SetScanThreads)
  int32_t damagedTextBlocks = -1;  // of the last whole full-text scan; -1 none
  int blockReads = 0;              // TEST_BlockReads
  // Set while FullTextSearch runs: its progress callback runs inside the
  // scan, and a call from there that changes state would break the scan.
  bool scanning = false;

  // The working buffers Open allocates, or keeps when it opens another file
  // on an open instance; false (and none) when memory runs out.
  [[nodiscard]] bool AllocateBuffers();
  void ReleaseBuffers();
  bool buffersHeld = false;
};

// The headword form of the entry text [p, textEnd) (GetEntryText) into
// out[0 .. n), n <= room; returns n. Writes no NUL. numberAt (may be null)
// receives where the appended homograph number starts in out (n when there
// is none).
std::size_t CopyHeadwordForm(const char* p, const char* textEnd, char* out, std::size_t room,
                             std::size_t* numberAt = nullptr);

// The threading rule of DictionaryFile: no call that changes state while
// a full-text scan is running on this instance (from its progress callback).
inline void AssertNotScanning(const Engine* e) {
  assert((!e || !e->scanning) && "DictionaryFile called from inside its own scan");
  (void)e;
}

}  // namespace detail
}  // namespace lexvra

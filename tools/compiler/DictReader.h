// Reads every item of a dictionary file back into a DictSource: the entry
// texts, the headword keys and the word-index records, as the writer packed
// them. Used to dump a dictionary as source, to check the writer and to
// verify an installed dictionary block by block.
#pragma once

#include "format/Status.h"
#include "tools/compiler/DictWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lexvra {

// Only looks at [image, image + size). A failure (kCorrupt, or kIoError for
// a file that cannot be read) says which check failed. The attribute words are read when any of
// them is not 0 (one per entry; entries beyond a short table get 0); otherwise attributes stays
// empty. Extra NULs between headword keys or word-index records are
// skipped, as the index scans skip them; each NUL of an entry-text block
// ends one entry.
Status ReadDictionaryImage(const uint8_t* image, std::size_t size, DictSource* out);

// The same from a file, read region by region and block by block: memory
// stays within the format's limits whatever the header claims.
Status ReadDictionaryFile(const std::string& path, DictSource* out);

enum class DictRegion : int { kEntryText = 0, kHeadwordKeys = 1, kWordIndex = 2 };

// A dictionary's header and block directories, read through a function that
// fetches bytes by offset (from a file or from memory), then its blocks one
// at a time. The directories are checked against the format's limits before
// anything else is read, so a crafted header cannot make it allocate more
// than a directory of the largest allowed size and one block.
class DictBlockReader {
 public:
  DictBlockReader() = default;
  ~DictBlockReader();
  DictBlockReader(const DictBlockReader&) = delete;
  DictBlockReader& operator=(const DictBlockReader&) = delete;

  // Reads the header and the three directories of the file at path (kept
  // open for ReadBlock) or of the bytes [image, image + size), which must
  // outlive the reader. kCorrupt with the reason when they break the
  // format, kIoError with the system's reason when the file cannot be read.
  Status OpenFile(const std::string& path);
  Status OpenImage(const uint8_t* image, std::size_t size);

  // The 32-bit header field at offset (a multiple of 4 below 32).
  uint32_t HeaderField(std::size_t offset) const;

  int BlockCount(DictRegion region) const;
  // The item numbers block k holds by its directory: [*first, *end).
  void BlockItems(DictRegion region, int k, int64_t* first, int64_t* end) const;
  // The block that item n belongs to, as the engine numbers items, or -1.
  int BlockOfItem(DictRegion region, int64_t n) const;

  // Decodes block k and appends its items to *items (when items is not
  // null). kCorrupt naming the block when it lies outside its region, does
  // not decode (bad magic, checksum or stream), or holds another number of
  // items than its directory says.
  Status ReadBlock(DictRegion region, int k, std::vector<std::string>* items);

  // The attribute words of the first entries entries when any of them is
  // not 0 (entries beyond a short table get 0); otherwise *words is empty.
  Status ReadAttributes(std::size_t entries, std::vector<uint32_t>* words);

 private:
  // Copies size bytes at offset into out; false when they cannot be read.
  using ReadFn = std::function<bool(uint64_t offset, std::size_t size, uint8_t* out)>;
  struct Region {
    uint64_t start = 0;  // in the file
    uint64_t size = 0;
    std::vector<uint32_t> offsets;     // N + 1 block offsets, from the region's start
    std::vector<uint32_t> cumulative;  // N cumulative item counts
  };
  Status Open(uint64_t fileSize, ReadFn read);
  Status ReadDirectory(DictRegion region, uint64_t start, uint64_t size);

  ReadFn m_read;
  int m_fd = -1;
  uint8_t m_header[32] = {};
  Region m_regions[3];
  uint64_t m_attributesStart = 0;
  uint64_t m_attributesSize = 0;
  std::vector<uint8_t> m_block;
  std::vector<uint8_t> m_decoded;
};

// The name of a region in messages ("entry-text").
const char* DictRegionName(DictRegion region);

}  // namespace lexvra

// The dictionary file's header and block directories (docs/file-format.md):
// the one decoder of both, for the engine, the dictionary reader of the
// tools and the command-line tool. All integers are unsigned 32-bit
// little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexvra {

constexpr std::size_t kFileHeaderSize = 32;

// The four regions, in file order.
enum class FileRegion : int { Text = 0, Keys = 1, Words = 2, Attributes = 3 };

struct FileHeader {
  uint32_t regionSize[4] = {};  // S1 (entry text), S2 (keys), S3 (word index), S4 (attributes)

  uint32_t Size(FileRegion r) const { return regionSize[int(r)]; }
  // 32 + the sizes of the regions before r.
  uint64_t Start(FileRegion r) const;
  // 32 + S1 + S2 + S3 + S4: the size the file must have.
  uint64_t FileSize() const;
};

// REQUIRES: header points to kFileHeaderSize bytes.
FileHeader DecodeFileHeader(const uint8_t* header);

// A block directory opens each text region: N, then N + 1 records.
constexpr std::size_t kBlockCountSize = 4;
constexpr std::size_t kDirectoryRecordSize = 8;

struct DirectoryRecord {
  uint32_t offset;      // of block k from the start of the region
  uint32_t cumulative;  // items in blocks 0..k together
};

// Bytes taken by the directory of a region with n blocks: 4 + 8 * (n + 1).
constexpr uint64_t DirectorySize(uint32_t blocks) {
  return kBlockCountSize + kDirectoryRecordSize * (uint64_t(blocks) + 1);
}

// N from the first 4 bytes of a region. REQUIRES: 4 bytes.
uint32_t DecodeBlockCount(const uint8_t* region);

// Record k from the records, which follow the count. REQUIRES: records
// points to at least 8 * (k + 1) bytes.
DirectoryRecord DecodeDirectoryRecord(const uint8_t* records, uint32_t k);

}  // namespace lexvra

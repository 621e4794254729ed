/*
 * Decodes the header and directory records from raw bytes and derives region offsets from the
 * sizes; no value is checked against the real file here.
 */
#include "format/FileLayout.h"

#include "format/Endian.h"

namespace lexvra {

// The sum is 64-bit because the 32-bit sizes together can pass 4 GiB.
uint64_t FileHeader::Start(FileRegion r) const {
  uint64_t at = kFileHeaderSize;
  for (int k = 0; k < int(r); ++k) at += regionSize[k];
  return at;
}

uint64_t FileHeader::FileSize() const {
  return Start(FileRegion::Attributes) + regionSize[3];
}

FileHeader DecodeFileHeader(const uint8_t* header) {
  FileHeader h;
  // Bytes 0 to 7 and 20 to 27 are not interpreted.
  h.regionSize[0] = LoadLE32(header + 8);
  h.regionSize[1] = LoadLE32(header + 12);
  h.regionSize[2] = LoadLE32(header + 16);
  h.regionSize[3] = LoadLE32(header + 28);
  return h;
}

uint32_t DecodeBlockCount(const uint8_t* region) {
  return LoadLE32(region);
}

DirectoryRecord DecodeDirectoryRecord(const uint8_t* records, uint32_t k) {
  // Record 2 starts 16 bytes in.
  const uint8_t* p = records + kDirectoryRecordSize * std::size_t(k);
  return DirectoryRecord{LoadLE32(p), LoadLE32(p + 4)};
}

}  // namespace lexvra

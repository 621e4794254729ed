// The file header and block-directory decoder, and the byte-order helpers.
#include "format/Endian.h"
#include "format/FileLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lexvra {
namespace {

// The byte 0xF4 has its top bit set, which would expose a load that extends the sign.
TEST(Endian, LoadsAndStoresBothOrders) {
  const uint8_t bytes[] = {0x01, 0x02, 0x03, 0xF4};
  EXPECT_EQ(LoadLE16(bytes), 0x0201u);
  EXPECT_EQ(LoadLE32(bytes), 0xF4030201u);
  EXPECT_EQ(LoadBE16(bytes), 0x0102u);
  EXPECT_EQ(LoadBE32(bytes), 0x010203F4u);
  uint8_t out[4];
  StoreLE32(out, 0xF4030201u);
  EXPECT_EQ(LoadLE32(out), 0xF4030201u);
  StoreBE32(out, 0xF4030201u);
  EXPECT_EQ(LoadBE32(out), 0xF4030201u);
  // A store and a load that swapped the order alike would pass the round trips; looking at one
  // stored byte rules that out.
  EXPECT_EQ(out[0], 0xF4);
}

// Each region starts where the one before it ends, the first right after the 32-byte header: 32 +
// 100 = 132, then 132 + 20 = 152. The 0xEE filler would spoil these sums if any other header field
// were added in.
TEST(FileHeader, RegionsFollowTheHeaderBackToBack) {
  uint8_t header[kFileHeaderSize];
  for (std::size_t k = 0; k < sizeof header; ++k) header[k] = 0xEE;  // not interpreted
  StoreLE32(header + 8, 100);
  StoreLE32(header + 12, 20);
  StoreLE32(header + 16, 0xFFFFFFFFu);
  StoreLE32(header + 28, 4);
  const FileHeader h = DecodeFileHeader(header);
  EXPECT_EQ(h.Size(FileRegion::Text), 100u);
  EXPECT_EQ(h.Start(FileRegion::Text), 32u);
  EXPECT_EQ(h.Start(FileRegion::Keys), 132u);
  EXPECT_EQ(h.Start(FileRegion::Words), 152u);
  // Sizes add up in 64 bits: four regions near 4 GiB do not wrap.
  EXPECT_EQ(h.Start(FileRegion::Attributes), 152u + 0xFFFFFFFFull);
  EXPECT_EQ(h.FileSize(), 156u + 0xFFFFFFFFull);
}

// The directory has one record more than there are blocks: for 2 blocks that is 4 bytes of count
// and 3 records of 8, 28 in all.
TEST(BlockDirectory, CountAndRecords) {
  std::vector<uint8_t> region(DirectorySize(2));
  EXPECT_EQ(region.size(), 28u);
  StoreLE32(region.data(), 2);
  const uint32_t fields[] = {28, 3, 40, 5, 51, 0};
  for (int k = 0; k < 6; ++k) StoreLE32(region.data() + 4 + 4 * k, fields[k]);
  EXPECT_EQ(DecodeBlockCount(region.data()), 2u);
  const uint8_t* records = region.data() + kBlockCountSize;
  for (uint32_t k = 0; k < 3; ++k) {
    const DirectoryRecord r = DecodeDirectoryRecord(records, k);
    EXPECT_EQ(r.offset, fields[2 * k]) << k;
    EXPECT_EQ(r.cumulative, fields[2 * k + 1]) << k;
  }
}

}  // namespace
}  // namespace lexvra

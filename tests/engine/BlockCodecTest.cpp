#include "BlockCodec.h"
#include "BlockEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

TEST(BlockChecksum, KnownVectors) {
  EXPECT_EQ(BlockChecksum(reinterpret_cast<const uint8_t*>("abcd"), 4), 0xACA5A6A2u);
  EXPECT_EQ(BlockChecksum(reinterpret_cast<const uint8_t*>("abcdef"), 6), 0xDFC1C3C2u);
  EXPECT_EQ(BlockChecksum(reinterpret_cast<const uint8_t*>("abc"), 3), 0u);
}

TEST(DecodeBlock, EighteenByteVectorDecodesToAbc) {
  const uint8_t block[] = {0x4A, 0x43, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x56, 0x6C, 0xD8, 0x20, 0x00, 0x00, 0x00, 0x30};
  uint8_t out[kDecodedBufferSize];
  ASSERT_EQ(DecodeBlock(block, sizeof block, out, sizeof out - 1), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "abc");
}

TEST(EncodeBlock, RoundTrips) {
  std::string text = "{bfrun}{ci#1#move fast}";
  std::vector<uint8_t> block =
      EncodeBlock(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  uint8_t out[kDecodedBufferSize];
  ASSERT_EQ(DecodeBlock(block.data(), block.size(), out, sizeof out - 1), int32_t(text.size()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), text.size()), text);
}

} // namespace
} // namespace lexvra

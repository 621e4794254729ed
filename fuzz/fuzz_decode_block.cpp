// DecodeBlock on arbitrary bytes: it must never read outside the block or
// write outside the output buffer, and whatever it reports as written must
// lie within the buffer and pass the checksum rule. DecodeBlockPrefix on the
// same bytes keeps to the same bounds, and where the whole decode succeeds
// it gives the first bytes of that output.
#include "engine/BlockCodec.h"
#include "format/Endian.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that any read past the end is caught.
  std::vector<uint8_t> block(data, data + size);
  static std::vector<uint8_t> out(lexvra::kDecodedBufferSize - 1);
  static std::vector<uint8_t> prefix(lexvra::kDecodedBufferSize - 1);
  const int32_t n = lexvra::DecodeBlock(block.data(), block.size(), out.data(), out.size());
  if (n < 0 || std::size_t(n) > out.size()) std::abort();
  if (n > 0 && size >= lexvra::kBlockHeaderSize) {
    const uint32_t declared = lexvra::LoadLE32(data + 2), sum = lexvra::LoadLE32(data + 6);
    if (sum != 0 && (declared > uint32_t(n) || lexvra::BlockChecksum(out.data(), declared) != sum))
      std::abort();
  }
  // The wanted length from the input, so that every stopping point is met.
  const std::size_t want = size ? data[size - 1] * 4u : 0;
  const int32_t m =
      lexvra::DecodeBlockPrefix(block.data(), block.size(), prefix.data(), prefix.size(), want);
  if (m < 0 || std::size_t(m) > prefix.size()) std::abort();
  if (n > 0) {
    const std::size_t same = std::min<std::size_t>(std::size_t(n), std::size_t(m));
    if (std::size_t(m) < std::min<std::size_t>(std::size_t(n), want)) std::abort();
    if (std::memcmp(out.data(), prefix.data(), same) != 0) std::abort();
  }
  return 0;
}

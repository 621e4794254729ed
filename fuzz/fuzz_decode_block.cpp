// DecodeBlock on arbitrary bytes: it must never read outside the block or
// write outside the output buffer, and whatever it reports as written must
// lie within the buffer and pass the checksum rule.
#include "engine/BlockCodec.h"
#include "format/Endian.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that any read past the end is caught.
  std::vector<uint8_t> block(data, data + size);
  static std::vector<uint8_t> out(lexvra::kDecodedBufferSize - 1);
  const int32_t n = lexvra::DecodeBlock(block.data(), block.size(), out.data(), out.size());
  if (n < 0 || std::size_t(n) > out.size()) std::abort();
  if (n > 0 && size >= lexvra::kBlockHeaderSize) {
    const uint32_t declared = lexvra::LoadLE32(data + 2), sum = lexvra::LoadLE32(data + 6);
    if (sum != 0 && (declared > uint32_t(n) || lexvra::BlockChecksum(out.data(), declared) != sum))
      std::abort();
  }
  return 0;
}

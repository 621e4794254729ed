// Encoder for the compressed block format of docs/block-format.md. It emits
// only codes the decoder reads: a literal width code before the first plain
// literal, the offset base width escape, and the end code; the stream is
// padded with zero bits to a whole 32-bit word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexvra {

struct EncoderOptions {
  bool checksum = true;  // store the checksum of the decoded bytes (else 0)
};

// Compresses n bytes into one block (header and stream). REQUIRES: n fits
// the decoder's buffer (at most 65,499 bytes).
std::vector<uint8_t> EncodeBlock(const uint8_t* data, std::size_t n,
                                 const EncoderOptions& options = {});

} // namespace lexvra

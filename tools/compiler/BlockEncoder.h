// Encoder for the compressed block format of docs/block-format.md. It emits
// only codes the decoder reads: a literal width code before the first plain
// literal, the offset base width escape, and the end code; the stream is
// padded with zero bits to a whole 32-bit word.
//
// Worst case: data that no code shortens is stored as raw runs of 256 bytes
// (8 bits a byte and one bit a run) with the remainder as 8-bit literals, so
// a block is never larger than MaxEncodedBlockSize(n): about n + n / 2048 +
// 14 bytes plus one bit a remainder byte, 65,462 bytes for 65,399 bytes of
// random data. Contents of up to 65,344 bytes always fit the 65,400-byte
// limit of a stored block; larger ones fit unless they are nearly
// incompressible, so writers check the size of what they get.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexvra {

struct EncoderOptions {
  static constexpr unsigned kAutoBaseWidth = 64;

  bool checksum = true;  // store the checksum of the decoded bytes (else 0)
  // Hash-chain candidates examined at each position (64 to 256 is the
  // useful range: deeper finds slightly better matches, more slowly).
  unsigned chainDepth = 128;
  // A match at least this long is taken whole at its start, without
  // weighing the positions inside it; bounds the time on repetitive data.
  unsigned niceLength = 192;
  // Offset base width of long matches, 0 to 63; kAutoBaseWidth tries
  // several and keeps the one that gives the smallest block.
  unsigned baseWidth = kAutoBaseWidth;
};

// Compresses n bytes into one block (header and stream) with an optimal
// parse over the exact bit cost of every code. REQUIRES: n < 2^24; blocks
// for the dictionary hold at most 65,399 bytes (65,499 for the decoder).
std::vector<uint8_t> EncodeBlock(const uint8_t* data, std::size_t n,
                                 const EncoderOptions& options = {});

// The largest block EncodeBlock returns for n bytes.
std::size_t MaxEncodedBlockSize(std::size_t n);

}  // namespace lexvra

// Decoder of the compressed blocks that hold every text region of the
// dictionary file. The byte format is documented in docs/block-format.md.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexvra {

constexpr std::size_t kBlockHeaderSize = 10;        // magic, decoded size, checksum
constexpr std::size_t kMaxCompressedBlock = 65400;  // stored length of a block
constexpr std::size_t kDecodedBufferSize = 65500;   // decoded bytes plus the caller's NUL
constexpr std::size_t kMaxDecodedBlock = 65399;     // what the full-text scan can fold in place

// Checksum of n bytes: sum = (sum + w) ^ (rotl(w, 1) + 1) over the
// little-endian words at 0, 4, 8, ...; a final partial word is taken as the
// last four bytes. Below four bytes the sum is 0.
uint32_t BlockChecksum(const uint8_t* data, std::size_t n);

// Decodes the compressed block [block, block + blockSize) into out, which
// has room for outCapacity bytes. Returns the number of bytes written, or 0
// when the magic is wrong, the checksum does not match, or the stream breaks
// the format (runs past the block, copies from before the output, or would
// write past outCapacity). Only looks at bytes in [block, block + blockSize)
// and only writes to [out, out + outCapacity); bytes of out past the result
// may be overwritten too (wide match copies run ahead). No allocation.
int32_t DecodeBlock(const uint8_t* block, std::size_t blockSize, uint8_t* out,
                    std::size_t outCapacity);

// The beginning of a block: decodes as DecodeBlock does but stops once at
// least `want` bytes are written (or at the end code), and checks no
// checksum, which covers the whole block. Returns the bytes written (a code
// may take it past want), or 0 when the stream breaks the format before
// that. When DecodeBlock gives n > 0 bytes for the block, this gives the
// same first min(n, result) bytes; for a block whose checksum fails it may
// give bytes all the same. The same bounds as DecodeBlock.
int32_t DecodeBlockPrefix(const uint8_t* block, std::size_t blockSize, uint8_t* out,
                          std::size_t outCapacity, std::size_t want);

}  // namespace lexvra

// The one-block entry cache: the entry-text block last decoded for entry
// access, in the engine's decoded-block buffer, with the compressed-block
// buffer it was read into.
//
// The scans decode other blocks into the same two buffers. They take them
// with Borrow, which empties the cache first, so the buffers never hold
// anything but the cached block while the cache names one (that is the
// invariant: cached block k means the decoded buffer holds block k's bytes,
// NUL-terminated at its length).
#pragma once

#include "engine/BlockCodec.h"
#include "engine/Buffer.h"
#include "engine/DictionaryFile.h"
#include "engine/OpenFile.h"

#include <cstdint>

namespace lexvra {
namespace detail {

// Compressed blocks are read whole into this buffer: any 16-bit block
// length fits, and so does the search form of any decoded block with its
// NUL, which the full-text scan writes there.
constexpr std::size_t kCompressedBufferSize = 65536;
constexpr std::size_t kDecodeCapacity = kDecodedBufferSize - 1;

// A compressed-block buffer and a decoded-block buffer, the engine's or a
// scan thread's own, and room for a copy of a decoded block.
struct BlockBuffers {
  uint8_t* compressed;  // kCompressedBufferSize bytes
  uint8_t* decoded;     // kDecodedBufferSize bytes
  uint8_t* copy;        // kDecodedBufferSize bytes, or null when not asked for
};

// Reads the block of `length` bytes at `at` into buffers.compressed (pread
// when fd >= 0, else through the stream), decodes it into buffers.decoded
// and ends it with a NUL. Returns the decoded length, or -1 when the read
// fails. A block that does not decode has length 0.
int32_t ReadAndDecode(int fd, std::FILE* stream, int64_t at, uint16_t length,
                      const BlockBuffers& buffers);

// A thread's own buffers, on the heap.
class OwnBuffers {
 public:
  [[nodiscard]] bool Allocate(bool withCopy = false) {
    return m_compressed.Allocate(kCompressedBufferSize) && m_decoded.Allocate(kDecodedBufferSize) &&
           (!withCopy || m_copy.Allocate(kDecodedBufferSize));
  }
  BlockBuffers Get() { return {m_compressed.Data(), m_decoded.Data(), m_copy.Data()}; }

 private:
  Buffer<uint8_t> m_compressed;
  Buffer<uint8_t> m_decoded;
  Buffer<uint8_t> m_copy;
};

class BlockCache {
 public:
  static constexpr uint16_t kNoBlock = 0xFFFF;

  [[nodiscard]] bool Allocate() {
    Invalidate();
    return m_compressed.Allocate(kCompressedBufferSize) && m_decoded.Allocate(kDecodedBufferSize) &&
           m_copy.Allocate(kDecodedBufferSize);
  }
  void Release() {
    Invalidate();
    m_compressed.Release();
    m_decoded.Release();
    m_copy.Release();
  }

  // Decodes entry-text block `block` of the file into the decoded buffer
  // unless it is there already, noting its health in the directory; counts
  // a read in *reads. 6 when the seek or read fails (the cache keeps its
  // block then). REQUIRES: Allocate succeeded; file Ready, block below its
  // text block count.
  DictResult Load(OpenFile& file, uint16_t block, int* reads);

  uint16_t CachedBlock() const { return m_block; }
  // The cached block's decoded bytes and their number; Text()[Length()] is
  // a NUL.
  const char* Text() const { return reinterpret_cast<const char*>(m_decoded.Data()); }
  uint16_t Length() const { return m_length; }

  void Invalidate() {
    m_block = kNoBlock;
    m_length = 0;
  }
  // The buffers for a scan that decodes other blocks into them; the cache
  // is empty from now on.
  BlockBuffers Borrow() {
    Invalidate();
    return {m_compressed.Data(), m_decoded.Data(), m_copy.Data()};
  }

 private:
  Buffer<uint8_t> m_compressed;
  Buffer<uint8_t> m_decoded;
  Buffer<uint8_t> m_copy;  // its pages are touched only by a scan that copies
  uint16_t m_block = kNoBlock;
  uint16_t m_length = 0;
};

}  // namespace detail
}  // namespace lexvra

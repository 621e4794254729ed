/*
 * Reads compressed blocks and decodes them, either into buffers the caller supplies or into the
 * one-block cache.
 */
#include "engine/BlockCache.h"

namespace lexvra {
namespace detail {

int32_t ReadAndDecode(int fd, std::FILE* stream, int64_t at, uint16_t length,
                      const BlockBuffers& buffers) {
  const bool read =
      fd >= 0 ? ReadAt(fd, buffers.compressed, length, at)
              : SeekTo(stream, at) && std::fread(buffers.compressed, 1, length, stream) == length;
  if (!read) return -1;
  const int32_t n = DecodeBlock(buffers.compressed, length, buffers.decoded, kDecodeCapacity);
  // Decoding is capped at kDecodeCapacity, one byte short of the buffer, which leaves room for
  // this NUL.
  buffers.decoded[n] = 0;
  return n;
}

// The read is counted before it is tried, so failures count too. A failed read touches only the
// compressed buffer, which leaves the cached block usable.
DictResult BlockCache::Load(OpenFile& file, uint16_t block, int* reads) {
  if (block == m_block) return DictStatus::Ok;
  ++*reads;
  uint8_t* const compressed = m_compressed.Data();
  const uint16_t length = file.text.length[block];
  if (!SeekTo(file.Stream(), file.text.BlockAt(block)) ||
      std::fread(compressed, 1, length, file.Stream()) != length)
    return {DictStatus::ReadFailed, DictError::BlockReadFailed};
  // A block that fails to decode is cached as empty: its entries read as "".
  m_length = uint16_t(DecodeBlock(compressed, length, m_decoded.Data(), kDecodeCapacity));
  m_decoded[m_length] = 0;
  m_block = block;
  file.text.Note(block, CountItems(Text(), m_length) == file.text.ItemCount(block));
  return DictStatus::Ok;
}

}  // namespace detail
}  // namespace lexvra

// Block decoder. See docs/block-format.md for the codes.
//
// Safety: every bit fetch checks the end of the block, every copy checks
// both the start and the end of the output; any violation takes the single
// error exit and the block decodes to 0 bytes.
#include "BlockCodec.h"

#include <cstring>

namespace lexvra {
namespace {

inline uint32_t LoadLE32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline uint32_t Rotl1(uint32_t w) { return (w << 1) | (w >> 31); }

// Reads the stream as 32-bit little-endian words, most significant bit
// first. A word is loaded only when its first bit is needed, so a stream
// that ends on a word boundary never touches the bytes after it.
class BitReader {
 public:
  BitReader(const uint8_t* p, const uint8_t* end) : m_p(p), m_end(end) {}

  // Returns false when the block has no whole word left.
  inline bool Bit(uint32_t* b) {
    if (m_left == 0) {
      if (m_end - m_p < 4) return false;
      m_word = LoadLE32(m_p);
      m_p += 4;
      m_left = 32;
    }
    --m_left;
    *b = (m_word >> m_left) & 1u;
    return true;
  }

  inline bool Bits(unsigned k, uint32_t* v) {
    uint32_t r = 0;
    for (unsigned i = 0; i < k; ++i) {
      uint32_t b;
      if (!Bit(&b)) return false;
      r = (r << 1) | b;
    }
    *v = r;
    return true;
  }

  // Interleaved Elias-gamma number (value bit, continue bit), at least 2.
  // Values beyond any block length are refused to keep the arithmetic sane.
  inline bool Gamma(uint32_t* v) {
    uint32_t r = 1;
    for (;;) {
      uint32_t b, c;
      if (!Bit(&b) || !Bit(&c)) return false;
      r = (r << 1) | b;
      if (r > (1u << 24)) return false;
      if (!c) break;
    }
    *v = r;
    return true;
  }

 private:
  const uint8_t* m_p;
  const uint8_t* m_end;
  uint32_t m_word = 0;
  unsigned m_left = 0;
};

inline uint32_t LengthAdjustment(uint32_t offset) {
  if (offset < 128) return 4;
  if (offset < 639) return 0;
  if (offset < 14335) return 1;
  if (offset < 65536) return 2;
  return 3;
}

} // namespace

uint32_t BlockChecksum(const uint8_t* data, std::size_t n) {
  uint32_t sum = 0;
  if (n < 4) return 0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint32_t w = LoadLE32(data + i);
    sum = (sum + w) ^ (Rotl1(w) + 1);
  }
  if (i < n) {
    uint32_t w = LoadLE32(data + n - 4);
    sum = (sum + w) ^ (Rotl1(w) + 1);
  }
  return sum;
}

int32_t DecodeBlock(const uint8_t* block, std::size_t blockSize, uint8_t* out,
                    std::size_t outCapacity) {
  if (blockSize < kBlockHeaderSize || block[0] != 0x4A || block[1] != 0x43) return 0;
  const uint32_t declaredSize = LoadLE32(block + 2);
  const uint32_t storedSum = LoadLE32(block + 6);

  BitReader in(block + kBlockHeaderSize, block + blockSize);
  uint8_t* op = out;
  uint8_t* const oend = out + outCapacity;
  uint32_t lastOffset = 1;
  unsigned baseWidth = 8;
  unsigned literalWidth = 8;
  uint32_t literalBias = 0;

  for (;;) {
    uint32_t b;
    if (!in.Bit(&b)) goto error;
    if (b) {  // 1: plain literal
      uint32_t v;
      if (!in.Bits(literalWidth, &v) || op == oend) goto error;
      *op++ = uint8_t(v + literalBias);
      continue;
    }
    if (!in.Bit(&b)) goto error;
    uint32_t offset, length;
    if (b) {  // 01: long match
      uint32_t g;
      if (!in.Gamma(&g)) goto error;
      if (g == 2) {
        offset = lastOffset;
        if (!in.Gamma(&length)) goto error;
      } else {
        uint32_t low;
        if (!in.Bits(baseWidth, &low)) goto error;
        if ((g - 3) > (0xFFFFFFFFu >> baseWidth)) goto error;
        offset = ((g - 3) << baseWidth) | low;
        lastOffset = offset;
        if (!in.Gamma(&length)) goto error;
        length += LengthAdjustment(offset);
      }
    } else {
      if (!in.Bit(&b)) goto error;
      if (!b) {  // 000: short match, end code or offset base width
        uint32_t o, v;
        if (!in.Bits(7, &o) || !in.Bits(2, &v)) goto error;
        if (o == 0) {
          if (v == 0) break;  // end code
          if (!in.Bits(v + 3, &o)) goto error;
          baseWidth = o;
          continue;
        }
        offset = o;
        length = v + 2;
        lastOffset = o;
      } else {  // 001: small code
        uint32_t v;
        if (!in.Bits(4, &v)) goto error;
        if (v == 1) {
          if (op == oend) goto error;
          *op++ = 0;
          continue;
        }
        if (v >= 2) {
          offset = v - 1;  // one byte; the offset memory is left alone
          length = 1;
        } else {
          if (!in.Bit(&b)) goto error;
          if (b) {  // raw run: 256 bytes of 8 bits, repeated while a 1 follows
            do {
              if (oend - op < 256) goto error;
              for (int i = 0; i < 256; ++i) {
                uint32_t byte;
                if (!in.Bits(8, &byte)) goto error;
                *op++ = uint8_t(byte);
              }
              if (!in.Bit(&b)) goto error;
            } while (b);
          } else {  // literal width code
            if (!in.Bit(&b)) goto error;
            literalWidth = 7 + b;
            literalBias = 0;
            if (literalWidth == 7 && !in.Bits(8, &literalBias)) goto error;
          }
          continue;
        }
      }
    }
    // Copy byte by byte so that an offset below the length repeats.
    if (offset == 0 || offset > std::size_t(op - out) || length > std::size_t(oend - op))
      goto error;
    {
      const uint8_t* from = op - offset;
      for (uint32_t i = 0; i < length; ++i) *op++ = from[i];
    }
  }

  if (storedSum != 0) {
    // The checksum covers the declared size; a block that declares more
    // than it wrote cannot be checked and is broken.
    if (declaredSize > std::size_t(op - out)) goto error;
    if (BlockChecksum(out, declaredSize) != storedSum) return 0;
  }
  return int32_t(op - out);

error:  // Error marker: a broken stream decodes to nothing.
  return 0;
}

} // namespace lexvra

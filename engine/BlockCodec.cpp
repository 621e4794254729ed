// Block decoder. See docs/block-format.md for the codes and for the rules
// of safe decoding that this file follows.
//
// Speed: the stream is read through a 64-bit bit buffer that holds the next
// bits left-aligned and is refilled a whole 32-bit word at a time, once per
// code on the common paths. Bounds are checked where they can fail and
// nowhere else:
//  - Reads never test for the end of the block. Past the last whole word
//    the buffer is filled with zero words instead, and the end code checks
//    that none of those padding bits was consumed. Zero bits can only spell
//    an end code, a short gamma number or raw bytes, so decoding stops soon
//    after the real stream runs out and a truncated stream decodes to 0.
//  - Every write checks the end of the output once per code; every match
//    checks its offset against the bytes already written.
// Any violation takes the single error exit and the block decodes to 0 bytes.
#include "engine/BlockCodec.h"

#include "format/Endian.h"

#include <climits>
#include <cstring>

namespace lexvra {
namespace {

inline uint32_t Rotl1(uint32_t w) {
  return (w << 1) | (w >> 31);
}

// Gamma numbers above this are refused: no block holds a match that long or
// that far back, and the cap keeps every sum below 2^32.
constexpr uint32_t kMaxGamma = 1u << 30;

// Outputs are capped so that byte counts fit the signed 32-bit result.
constexpr std::size_t kMaxOutput = std::size_t(1) << 30;

// Decodes up to four (value bit, continue bit) pairs of a gamma number from
// the top 8 bits of the stream: the value bits, how many pairs were taken
// and whether the last one ended the number.
struct GammaStep {
  uint8_t bits;
  uint8_t pairs;
  uint8_t done;
};

struct GammaTable {
  GammaStep step[256];
  constexpr GammaTable() : step() {
    for (unsigned x = 0; x < 256; ++x) {
      unsigned bits = 0, pairs = 0, done = 0;
      while (pairs < 4 && !done) {
        const unsigned pair = (x >> (6 - 2 * pairs)) & 3u;
        bits = (bits << 1) | (pair >> 1);
        ++pairs;
        done = (pair & 1u) == 0;
      }
      step[x] = GammaStep{uint8_t(bits), uint8_t(pairs), uint8_t(done)};
    }
  }
};

constexpr GammaTable kGamma;

// The stream's bits, most significant bit of each little-endian word first.
class BitReader {
 public:
  BitReader(const uint8_t* p, std::size_t size) : m_p(p), m_stop(p + (size & ~std::size_t(3))) {}

  // Guarantees at least 32 bits in the buffer.
  inline void Refill() {
    if (m_count <= 32) {
      uint64_t w = 0;
      if (m_p != m_stop) {
        w = LoadLE32(m_p);
        m_p += 4;
      } else {
        m_padBits += 32;
      }
      m_buf |= w << (32 - m_count);
      m_count += 32;
    }
  }

  // The next 64 bits, left-aligned (only the first m_count are meaningful).
  inline uint64_t Peek() const { return m_buf; }

  // REQUIRES: k <= the bits in the buffer.
  inline void Skip(unsigned k) {
    m_buf <<= k;
    m_count -= k;
  }

  // REQUIRES: 1 <= k <= the bits in the buffer.
  inline uint32_t Take(unsigned k) {
    const uint32_t v = uint32_t(m_buf >> (64 - k));
    Skip(k);
    return v;
  }

  // Reads up to 32 bits (k may be 0).
  inline uint32_t Bits(unsigned k) {
    if (k == 0) return 0;
    Refill();
    return Take(k);
  }

  // Interleaved Elias-gamma number (value bit, continue bit), at least 2.
  // Returns false for a number above kMaxGamma.
  inline bool Gamma(uint32_t* v) {
    uint64_t r = 1;
    for (;;) {
      Refill();
      const GammaStep s = kGamma.step[m_buf >> 56];
      r = (r << s.pairs) | s.bits;
      Skip(2u * s.pairs);
      if (s.done) break;
      if (r > kMaxGamma) return false;
    }
    if (r > kMaxGamma) return false;
    *v = uint32_t(r);
    return true;
  }

  // True when the codes read so far lay within the block's whole words.
  inline bool WithinStream() const { return m_count >= m_padBits; }

 private:
  const uint8_t* m_p;
  const uint8_t* const m_stop;  // end of the last whole word of the block
  uint64_t m_buf = 0;
  unsigned m_count = 0;    // valid bits in m_buf
  uint64_t m_padBits = 0;  // zero bits loaded past the end of the block
};

// 4 below 128, 0 to 638, 1 to 14334, 2 to 65535, 3 beyond; without
// branches, as neighbouring matches fall in any range.
inline uint32_t LengthAdjustment(uint64_t offset) {
  return 4 * uint32_t(offset < 128) + uint32_t(offset >= 639) + uint32_t(offset >= 14335) +
         uint32_t(offset >= 65536);
}

}  // namespace

uint32_t BlockChecksum(const uint8_t* data, std::size_t n) {
  uint32_t sum = 0;
  if (n < 4) return 0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const uint32_t w = LoadLE32(data + i);
    sum = (sum + w) ^ (Rotl1(w) + 1);
  }
  if (i < n) {
    const uint32_t w = LoadLE32(data + n - 4);
    sum = (sum + w) ^ (Rotl1(w) + 1);
  }
  return sum;
}

namespace {

// The decoder. kPrefix stops it once `want` bytes are written (the block's
// beginning, unchecked); otherwise it decodes the whole block and checks it.
template <bool kPrefix>
int32_t Decode(const uint8_t* block, std::size_t blockSize, uint8_t* out, std::size_t outCapacity,
               std::size_t want) {
  if (blockSize < kBlockHeaderSize || block[0] != 0x4A || block[1] != 0x43) return 0;
  const uint32_t declaredSize = LoadLE32(block + 2);
  const uint32_t storedSum = LoadLE32(block + 6);
  if (outCapacity > kMaxOutput) outCapacity = kMaxOutput;

  BitReader in(block + kBlockHeaderSize, blockSize - kBlockHeaderSize);
  uint8_t* op = out;
  uint8_t* const oend = out + outCapacity;
  uint64_t lastOffset = 1;
  unsigned baseWidth = 8;
  unsigned literalWidth = 8;  // the stream normally sends a width code first
  uint8_t literalBias = 0;

  for (;;) {
    if constexpr (kPrefix) {
      if (std::size_t(op - out) >= want) return int32_t(op - out);
    }
    in.Refill();
    uint64_t top = in.Peek();

    // 1: plain literal. The buffer holds at least 32 bits, enough for three
    // 9-bit literals before the next refill.
    if (top >> 63) {
      const unsigned codeBits = 1 + literalWidth;
      const unsigned shift = 64 - codeBits;
      const uint32_t mask = (1u << literalWidth) - 1;
      int room = 3;
      do {
        if (op == oend) goto error;
        *op++ = uint8_t(uint32_t(top >> shift) & mask) + literalBias;
        in.Skip(codeBits);
        top = in.Peek();
      } while (--room && (top >> 63));
      continue;
    }

    uint64_t offset;
    uint32_t length;
    if (top >> 62) {  // 01: long match
      // Common case first, straight from the 32 bits at hand: both gamma
      // numbers of at most four pairs and a base width of at most 14 take
      // at most 2 + 8 + 14 + 8 = 32 bits.
      const GammaStep gs = kGamma.step[(top >> 54) & 255u];
      if (gs.done && baseWidth <= 14) {
        const uint32_t g = (1u << gs.pairs) | gs.bits;
        unsigned used = 2 + 2u * gs.pairs;
        uint32_t newOffset = 0;
        if (g != 2) {
          newOffset = ((g - 3) << baseWidth) | uint32_t((top << used) >> 1 >> (63 - baseWidth));
          used += baseWidth;
        }
        const GammaStep ls = kGamma.step[(top << used) >> 56];
        if (ls.done) {
          in.Skip(used + 2u * ls.pairs);
          length = (1u << ls.pairs) | ls.bits;
          if (g == 2) {
            offset = lastOffset;
          } else {
            offset = lastOffset = newOffset;
            length += LengthAdjustment(offset);
          }
          goto copy;
        }
      }
      in.Skip(2);
      uint32_t g;
      if (!in.Gamma(&g)) goto error;
      if (g == 2) {
        offset = lastOffset;
        if (!in.Gamma(&length)) goto error;
      } else {
        if (baseWidth <= 32) {
          offset = (uint64_t(g - 3) << baseWidth) | in.Bits(baseWidth);
        } else {
          // Widths up to 63 can be coded; the bits above the 32 low ones
          // must be zero in any offset that reaches back into a block.
          if (in.Bits(baseWidth - 32) != 0 || g != 3) goto error;
          offset = in.Bits(32);
        }
        lastOffset = offset;
        if (!in.Gamma(&length)) goto error;
        length += LengthAdjustment(offset);
      }
    } else if (top >> 61) {  // 001: small code
      const uint32_t v = uint32_t(top >> 57) & 15u;
      if (v >= 2) {  // one byte from distance 1 to 14; the offset memory stays
        in.Skip(7);
        if (op == oend || v - 1 > std::size_t(op - out)) goto error;
        *op = *(op - (v - 1));
        ++op;
        continue;
      }
      if (v == 1) {  // a zero byte
        in.Skip(7);
        if (op == oend) goto error;
        *op++ = 0;
        continue;
      }
      if ((top >> 56) & 1u) {  // raw run: 256 bytes of 8 bits while a 1 follows
        in.Skip(8);
        do {
          if (oend - op < 256) goto error;
          for (int i = 0; i < 64; ++i) {
            const uint32_t w = in.Bits(32);
            op[0] = uint8_t(w >> 24);
            op[1] = uint8_t(w >> 16);
            op[2] = uint8_t(w >> 8);
            op[3] = uint8_t(w);
            op += 4;
          }
        } while (in.Bits(1));
      } else {  // literal width code: 7 bits with a bias, or 8 bits
        const bool eight = (top >> 55) & 1u;
        in.Skip(9);
        literalWidth = eight ? 8 : 7;
        literalBias = eight ? 0 : uint8_t(in.Take(8));
      }
      continue;
    } else {  // 000: short match, end code or offset base width
      const uint32_t o = uint32_t(top >> 54) & 127u;
      const uint32_t v = uint32_t(top >> 52) & 3u;
      in.Skip(12);
      if (o == 0) {
        if (v == 0) break;  // end code
        baseWidth = in.Take(v + 3);
        continue;
      }
      offset = o;
      length = v + 2;
      lastOffset = o;
    }

  copy:
    // Copy forward from offset bytes back; where the offset is below the
    // length the copy repeats the last offset bytes, as the format defines.
    if (offset == 0 || offset > uint64_t(op - out) || length > std::size_t(oend - op)) goto error;
    {
      const uint8_t* from = op - offset;
      if (offset >= 8 && std::size_t(oend - op) >= std::size_t(length) + 16) {
        // Each 8-byte step reads only bytes written before it; the steps
        // may write up to 15 bytes past the match, inside the buffer, which
        // later codes overwrite. Two steps cover most matches without a
        // loop branch.
        uint8_t* const stop = op + length;
        std::memcpy(op, from, 8);
        std::memcpy(op + 8, from + 8, 8);
        op += 16;
        from += 16;
        while (op < stop) {
          std::memcpy(op, from, 8);
          op += 8;
          from += 8;
        }
        op = stop;
      } else if (offset == 1) {
        std::memset(op, *from, length);
        op += length;
      } else {
        for (uint32_t i = 0; i < length; ++i) op[i] = from[i];
        op += length;
      }
    }
  }

  if (!in.WithinStream()) goto error;  // the end code was read from padding
  if (kPrefix) return int32_t(op - out);
  if (storedSum != 0) {
    // The checksum covers the declared size; a block that declares more
    // than it wrote cannot be checked and is broken.
    if (declaredSize > std::size_t(op - out)) goto error;
    if (BlockChecksum(out, declaredSize) != storedSum) goto error;
  }
  return int32_t(op - out);

error:  // Error marker: a broken stream decodes to nothing.
  return 0;
}

}  // namespace

int32_t DecodeBlock(const uint8_t* block, std::size_t blockSize, uint8_t* out,
                    std::size_t outCapacity) {
  return Decode<false>(block, blockSize, out, outCapacity, 0);
}

int32_t DecodeBlockPrefix(const uint8_t* block, std::size_t blockSize, uint8_t* out,
                          std::size_t outCapacity, std::size_t want) {
  return Decode<true>(block, blockSize, out, outCapacity, want);
}

}  // namespace lexvra

// A plain block decoder for tests, written straight from the format
// description in docs/block-format.md: one bit at a time, one byte at a
// time, no shortcuts. Streams the encoder writes must decode with it, which
// keeps the encoder to the format rather than to our fast decoder; it is
// also the model the fast decoder is compared with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexvra::testing {

class ReferenceBlockDecoder {
 public:
  // Decodes block into *out (at most capacity bytes). Returns false for a
  // wrong magic, a checksum mismatch, or any stream that breaks the format.
  static bool Decode(const std::vector<uint8_t>& block, std::size_t capacity,
                     std::vector<uint8_t>* out) {
    ReferenceBlockDecoder d(block);
    out->clear();
    return d.Run(capacity, out);
  }

  static uint32_t Checksum(const uint8_t* p, std::size_t n) {
    uint32_t sum = 0;
    if (n < 4) return 0;
    auto add = [&](std::size_t at) {
      const uint32_t w = Le32(p + at);
      sum = (sum + w) ^ (((w << 1) | (w >> 31)) + 1);
    };
    std::size_t at = 0;
    for (; n - at >= 4; at += 4) add(at);
    if (at < n) add(n - 4);
    return sum;
  }

 private:
  explicit ReferenceBlockDecoder(const std::vector<uint8_t>& block) : m_block(block) {}

  static uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }

  // One bit: the stream is 32-bit little-endian words from byte 10, each
  // read from its most significant bit.
  bool Bit(uint32_t* b) {
    const std::size_t word = 10 + 4 * (m_bit / 32);
    if (word + 4 > m_block.size()) return false;
    *b = (Le32(&m_block[word]) >> (31 - m_bit % 32)) & 1u;
    ++m_bit;
    return true;
  }

  bool Bits(unsigned k, uint64_t* v) {
    *v = 0;
    for (unsigned i = 0; i < k; ++i) {
      uint32_t b;
      if (!Bit(&b)) return false;
      *v = (*v << 1) | b;
    }
    return true;
  }

  // v = 1; repeat { v = 2v + value bit } while the continue bit is 1.
  bool Gamma(uint64_t* v) {
    *v = 1;
    for (;;) {
      uint32_t b, more;
      if (!Bit(&b) || !Bit(&more)) return false;
      *v = 2 * *v + b;
      if (*v > (uint64_t(1) << 40)) return false;
      if (!more) return true;
    }
  }

  static uint64_t Adjustment(uint64_t offset) {
    if (offset <= 127) return 4;
    if (offset <= 638) return 0;
    if (offset <= 14334) return 1;
    if (offset <= 65535) return 2;
    return 3;
  }

  bool Copy(uint64_t offset, uint64_t length, std::size_t capacity, std::vector<uint8_t>* out) {
    if (offset == 0 || offset > out->size()) return false;
    for (uint64_t i = 0; i < length; ++i) {
      if (out->size() >= capacity) return false;
      out->push_back((*out)[out->size() - offset]);
    }
    return true;
  }

  bool Put(uint8_t byte, std::size_t capacity, std::vector<uint8_t>* out) {
    if (out->size() >= capacity) return false;
    out->push_back(byte);
    return true;
  }

  bool Run(std::size_t capacity, std::vector<uint8_t>* out) {
    if (m_block.size() < 10 || m_block[0] != 0x4A || m_block[1] != 0x43) return false;
    uint64_t lastOffset = 1, baseWidth = 8, width = 8, bias = 0;
    for (;;) {
      uint64_t a, b, c;
      if (!Bits(1, &a)) return false;
      if (a == 1) {  // plain literal
        uint64_t v;
        if (!Bits(unsigned(width), &v) || !Put(uint8_t(v + bias), capacity, out)) return false;
        continue;
      }
      if (!Bits(1, &b)) return false;
      if (b == 1) {  // long match
        uint64_t g, length, offset;
        if (!Gamma(&g)) return false;
        if (g == 2) {
          offset = lastOffset;
          if (!Gamma(&length)) return false;
        } else {
          uint64_t low;
          if (!Bits(unsigned(baseWidth), &low)) return false;
          // A high part that does not fit 64 bits reaches beyond any block.
          if (g > 3 && (baseWidth >= 40 || ((g - 3) >> (63 - baseWidth)) != 0)) return false;
          offset = ((g - 3) << baseWidth) | low;
          lastOffset = offset;
          if (!Gamma(&length)) return false;
          length += Adjustment(offset);
        }
        if (!Copy(offset, length, capacity, out)) return false;
        continue;
      }
      if (!Bits(1, &c)) return false;
      if (c == 0) {  // short match, end code, base width
        uint64_t o, v;
        if (!Bits(7, &o) || !Bits(2, &v)) return false;
        if (o != 0) {
          lastOffset = o;
          if (!Copy(o, v + 2, capacity, out)) return false;
        } else if (v == 0) {
          break;
        } else if (!Bits(unsigned(v + 3), &baseWidth)) {
          return false;
        }
        continue;
      }
      uint64_t v;  // small code
      if (!Bits(4, &v)) return false;
      if (v == 1) {
        if (!Put(0, capacity, out)) return false;
      } else if (v >= 2) {
        if (!Copy(v - 1, 1, capacity, out)) return false;
      } else {
        uint64_t which;
        if (!Bits(1, &which)) return false;
        if (which == 1) {  // raw run
          uint64_t more = 1;
          while (more == 1) {
            for (int i = 0; i < 256; ++i) {
              uint64_t byte;
              if (!Bits(8, &byte) || !Put(uint8_t(byte), capacity, out)) return false;
            }
            if (!Bits(1, &more)) return false;
          }
        } else {  // literal width code
          uint64_t eight;
          if (!Bits(1, &eight)) return false;
          width = 7 + eight;
          bias = 0;
          if (width == 7 && !Bits(8, &bias)) return false;
        }
      }
    }
    const uint32_t declared = Le32(&m_block[2]);
    const uint32_t stored = Le32(&m_block[6]);
    if (stored != 0) {
      if (declared > out->size()) return false;
      if (Checksum(out->data(), declared) != stored) return false;
    }
    return true;
  }

  const std::vector<uint8_t>& m_block;
  uint64_t m_bit = 0;
};

}  // namespace lexvra::testing

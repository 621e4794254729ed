// Block encoder. This first version stores plain 8-bit literals only.
#include "BlockEncoder.h"

#include "BlockCodec.h"

namespace lexvra {
namespace {

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>* out) : m_out(out) {}
  void Bits(uint32_t value, unsigned k) {
    for (unsigned i = k; i-- > 0;) Bit((value >> i) & 1u);
  }
  void Bit(uint32_t b) {
    m_word = (m_word << 1) | b;
    if (++m_used == 32) Flush();
  }
  // Pads the last word with zero bits.
  void Finish() {
    if (m_used == 0) return;
    m_word <<= (32 - m_used);
    Flush();
  }

 private:
  void Flush() {
    for (int i = 0; i < 4; ++i) m_out->push_back(uint8_t(m_word >> (8 * i)));
    m_word = 0;
    m_used = 0;
  }
  std::vector<uint8_t>* m_out;
  uint32_t m_word = 0;
  unsigned m_used = 0;
};

void PutLE32(std::vector<uint8_t>* v, std::size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) (*v)[at + i] = uint8_t(x >> (8 * i));
}

} // namespace

std::vector<uint8_t> EncodeBlock(const uint8_t* data, std::size_t n,
                                 const EncoderOptions& options) {
  std::vector<uint8_t> out(kBlockHeaderSize, 0);
  out[0] = 0x4A;
  out[1] = 0x43;
  PutLE32(&out, 2, uint32_t(n));
  PutLE32(&out, 6, options.checksum ? BlockChecksum(data, n) : 0);
  BitWriter w(&out);
  w.Bits(0b001, 3);  // small code, v = 0, then 0: literal width code
  w.Bits(0, 4);
  w.Bit(0);
  w.Bit(1);          // 8-bit literals, bias 0
  for (std::size_t i = 0; i < n; ++i) {
    w.Bit(1);
    w.Bits(data[i], 8);
  }
  w.Bits(0, 3 + 7 + 2);  // end code
  w.Finish();
  return out;
}

} // namespace lexvra

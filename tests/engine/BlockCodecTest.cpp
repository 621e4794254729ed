// Block decoder: the known vectors, every code on hand-built streams, the
// length adjustment at its boundaries, and broken streams. Blocks and
// output buffers are exact-size heap copies, so a sanitizer build catches
// any read or write outside them.
#include "engine/BlockCodec.h"
#include "tests/engine/ReferenceBlockDecoder.h"
#include "tools/compiler/BlockEncoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace lexvra {
namespace {

using Bytes = std::vector<uint8_t>;

// The string's full size is used, so a NUL inside it is kept.
Bytes B(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// Writes streams code by code, as docs/block-format.md spells them.
class StreamBuilder {
 public:
  // Appends the low k bits of value, highest first, one vector element per bit. Bits(0b001, 3)
  // pushes 0, 0, 1. With k = 0 nothing is pushed, which a base width of 0 relies on, and bits
  // above k are dropped.
  StreamBuilder& Bits(uint64_t value, unsigned k) {
    for (unsigned i = k; i-- > 0;) m_bits.push_back((value >> i) & 1u);
    return *this;
  }
  // The top 1 bit of v is implied. Each lower bit is written and followed by a flag, 1 while more
  // bits come and 0 after the last: 5 (binary 101) becomes 01 10, and 2 becomes 00. v must be at
  // least 2, because 1 would write no bits at all and 0 has no top bit for the search to stop at.
  StreamBuilder& Gamma(uint64_t v) {
    unsigned top = 63;
    while (!((v >> top) & 1u)) --top;
    for (unsigned i = top; i-- > 0;) Bits((v >> i) & 1u, 1).Bits(i > 0, 1);
    return *this;
  }
  // Three codes share the start 001 0000 and differ in what follows: 1 opens a raw run, 01 selects
  // 8-bit literals, and 00 selects 7-bit literals and is followed by the bias byte.
  StreamBuilder& Width8() { return Bits(0b001000001, 9); }
  StreamBuilder& Width7(uint8_t bias) { return Bits(0b001000000, 9).Bits(bias, 8); }
  StreamBuilder& Literal8(uint8_t c) { return Bits(1, 1).Bits(c, 8); }
  StreamBuilder& Literal7(uint8_t v) { return Bits(1, 1).Bits(v, 7); }
  StreamBuilder& Literals(const std::string& s) {
    for (char c : s) Literal8(uint8_t(c));
    return *this;
  }
  // The same pattern as Near with distance 0 (001, then 0001), a distance no copy can use.
  StreamBuilder& Zero() { return Bits(0b0010001, 7); }
  // The 4-bit field holds distance + 1, so distances 1 to 14 take the values 2 to 15. Value 1 is
  // the zero byte and value 0 leads on to the width and raw codes.
  StreamBuilder& Near(unsigned distance) { return Bits(0b001, 3).Bits(distance + 1, 4); }
  // The fields hold offsets 1 to 127 and lengths 2 to 5. Offset 0 is not a match: those ten zero
  // bits begin End and BaseWidth instead.
  StreamBuilder& Short(unsigned offset, unsigned length) {
    return Bits(0, 3).Bits(offset, 7).Bits(length - 2, 2);
  }
  // Long match with a new offset; `gammaLength` is the coded length, before
  // the adjustment.
  StreamBuilder& Long(uint64_t offset, uint64_t gammaLength, unsigned baseWidth = 8) {
    // The high part is shifted up by 3 because gamma value 2 is taken by Repeat. With base width
    // 8, offset 300 has the high part 1, coded as 4, and the low bits 44.
    Bits(0b01, 2).Gamma((offset >> baseWidth) + 3);
    return Bits(offset & ((uint64_t(1) << baseWidth) - 1), baseWidth).Gamma(gammaLength);
  }
  // Gamma value 2 stands where a new offset's high part would be, so no low bits follow and the
  // length comes next.
  StreamBuilder& Repeat(uint64_t length) { return Bits(0b01, 2).Gamma(2).Gamma(length); }
  StreamBuilder& BaseWidth(unsigned width) {
    // v also gives the size of the width field, v + 3 bits: widths below 16 take 4 bits, below 32
    // take 5, and the rest up to 63 take 6. v = 0 is not available here, since ten zero bits and
    // then 00 is the end code.
    const unsigned v = width < 16 ? 1 : width < 32 ? 2 : 3;
    return Bits(0, 10).Bits(v, 2).Bits(width, v + 3);
  }
  // Raw runs of 256 bytes each; bytes.size() is a multiple of 256.
  StreamBuilder& Raw(const Bytes& bytes) {
    Bits(0b00100001, 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      Bits(bytes[i], 8);
      // Every 256th byte is followed by one bit, 1 if another run comes and 0 if not. For 768
      // bytes the bits are 1, 1, 0. They also push the second and third runs off byte boundaries.
      if (i % 256 == 255) Bits(i + 1 < bytes.size(), 1);
    }
    return *this;
  }
  StreamBuilder& End() { return Bits(0, 12); }

  // Header and the stream padded with zero bits to whole words.
  Bytes Block(uint32_t declaredSize = 0, uint32_t checksum = 0) const {
    // Two fixed bytes, then the declared size and the checksum, each little-endian: ten bytes
    // before the stream.
    Bytes out = {0x4A, 0x43};
    for (uint32_t v : {declaredSize, checksum})
      for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    // The first stream bit becomes the top bit of a 32-bit word, but the word is stored low byte
    // first. A stream starting with the bits of 0x20D86C56 is therefore stored as 56 6C D8 20.
    for (std::size_t at = 0; at < m_bits.size(); at += 32) {
      uint32_t w = 0;
      for (std::size_t i = 0; i < 32; ++i)
        w = (w << 1) | (at + i < m_bits.size() ? m_bits[at + i] : 0u);
      for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
    }
    return out;
  }

 private:
  std::vector<uint8_t> m_bits;
};

// Decodes into an exact-size heap buffer of `capacity` bytes; nullopt-like
// empty result with ok = false when the decoder returns 0.
struct Decoded {
  // The decoder's return value as it came, kept beside the bytes so that a test can check for 0
  // directly.
  int32_t result;
  Bytes bytes;
};

Decoded Decode(const Bytes& block, std::size_t capacity = kDecodedBufferSize - 1) {
  Bytes exact(block);
  std::vector<uint8_t> out(capacity);
  const int32_t n = DecodeBlock(exact.data(), exact.size(), out.data(), out.size());
  EXPECT_GE(n, 0);
  EXPECT_LE(std::size_t(n), capacity);
  // A negative result has already been reported above. Raising it to 0 keeps it from turning into
  // a huge size here.
  out.resize(std::size_t(std::max(n, 0)));
  return Decoded{n, out};
}

// The standard fixes the output of mt19937, so a seed gives the same bytes on every platform.
Bytes RandomBytes(std::size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& c : b) c = uint8_t(rng());
  return b;
}

TEST(BlockChecksum, KnownVectors) {
  EXPECT_EQ(BlockChecksum(reinterpret_cast<const uint8_t*>("abcd"), 4), 0xACA5A6A2u);
  // Six bytes: the words at 0 and at 2 (the last four bytes).
  EXPECT_EQ(BlockChecksum(reinterpret_cast<const uint8_t*>("abcdef"), 6), 0xDFC1C3C2u);
  // With fewer than four bytes there is no whole word to sum. The result 0 is also the header
  // value that means no check.
  EXPECT_EQ(BlockChecksum(reinterpret_cast<const uint8_t*>("abc"), 3), 0u);
  EXPECT_EQ(BlockChecksum(nullptr, 0), 0u);
}

TEST(BlockChecksum, MatchesThePlainDefinitionAtEveryTailLength) {
  const Bytes data = RandomBytes(64, 1);
  // Lengths 0 to 64 go through each remainder modulo 4 many times, with and without whole words
  // before the tail.
  for (std::size_t n = 0; n <= data.size(); ++n)
    EXPECT_EQ(BlockChecksum(data.data(), n),
              testing::ReferenceBlockDecoder::Checksum(data.data(), n))
        << n;
}

TEST(DecodeBlock, EighteenByteVectorDecodesToAbc) {
  const Bytes block = {0x4A, 0x43, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x56, 0x6C, 0xD8, 0x20, 0x00, 0x00, 0x00, 0x30};
  EXPECT_EQ(Decode(block).bytes, B("abc"));
  // The builder spells the same stream.
  EXPECT_EQ(StreamBuilder().Width8().Literals("abc").End().Block(3), block);
}

TEST(DecodeBlock, EndCodeAloneDecodesToNothing) {
  // An empty block and a refused one both return 0, so this result alone does not tell them apart.
  const Decoded d = Decode(StreamBuilder().End().Block(0, 0));
  EXPECT_EQ(d.result, 0);
}

// One stream with its expected output. The end code is left out of the stream; the loops over the
// cases add it to a copy.
struct StreamCase {
  const char* name;
  StreamBuilder stream;
  std::string expected;
};

TEST(DecodeBlock, EveryCode) {
  // The expected strings follow from the codes. For the 1-byte copy case, "abcd" and Short(3, 2)
  // give "abcdbc", Near(4) adds "c", and Repeat(2) still uses offset 3 and adds "bc"; had Near
  // stored its 4, "db" would follow. For base width 0, the gamma length 3 plus the adjustment 4
  // copies seven bytes.
  const StreamCase cases[] = {
      {"short match offset 1 repeats the byte", StreamBuilder().Width8().Literals("x").Short(1, 5),
       "xxxxxx"},
      {"short match copies forward", StreamBuilder().Width8().Literals("abc").Short(3, 4),
       "abcabca"},
      {"long match after a short one reuses its offset",
       StreamBuilder().Width8().Literals("abcd").Short(2, 2).Repeat(3), "abcdcdcdc"},
      {"1-byte copy leaves the offset memory alone",
       StreamBuilder().Width8().Literals("abcd").Short(3, 2).Near(4).Repeat(2), "abcdbccbc"},
      {"initial offset memory is 1", StreamBuilder().Width8().Literals("q").Repeat(3), "qqqq"},
      {"7-bit literal with bias 0x20", StreamBuilder().Width7(0x20).Literal7(0x41), "a"},
      {"bias wraps modulo 256", StreamBuilder().Width7(0xF0).Literal7(0x71), "a"},
      {"width code resets the bias",
       StreamBuilder().Width7(0x20).Literal7(0x41).Width8().Literal8('A'), "aA"},
      {"zero byte", StreamBuilder().Zero().Width8().Literals("z").Zero(), std::string("\0z\0", 3)},
      {"1-byte copy from distance 14", StreamBuilder().Width8().Literals("abcdefghijklmn").Near(14),
       "abcdefghijklmna"},
      {"long match with a new offset and the +4 adjustment",
       StreamBuilder().Width8().Literals("0123456789").Long(10, 2), "0123456789012345"},
      {"base width 4",
       StreamBuilder().BaseWidth(4).Width8().Literals("abcdefghijklmnopqrst").Long(20, 2, 4),
       "abcdefghijklmnopqrstabcdef"},
      {"base width 0", StreamBuilder().BaseWidth(0).Width8().Literals("abc").Long(3, 3, 0),
       "abcabcabca"},
      {"base width 40", StreamBuilder().BaseWidth(40).Width8().Literals("abc").Long(3, 2, 40),
       "abcabcabc"},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    // End appends to the builder it is called on, so it works on a copy of the const case.
    const Bytes block = StreamBuilder(c.stream).End().Block();
    const Decoded d = Decode(block);
    EXPECT_EQ(std::string(d.bytes.begin(), d.bytes.end()), c.expected);
    Bytes reference;
    EXPECT_TRUE(testing::ReferenceBlockDecoder::Decode(block, kDecodedBufferSize - 1, &reference));
    EXPECT_EQ(reference, d.bytes);
  }
}

TEST(DecodeBlock, RawRunsAndTheirContinueBit) {
  const Bytes raw = RandomBytes(768, 2);
  const Decoded d = Decode(StreamBuilder().Raw(raw).Width8().Literals("!").End().Block());
  Bytes expected = raw;
  expected.push_back('!');
  EXPECT_EQ(d.bytes, expected);
}

// The adjustment added to the gamma length depends on the offset; g = 2
// reuses the offset without it.
TEST(DecodeBlock, LengthAdjustmentAtItsBoundaries) {
  // Each neighbouring pair sits on both sides of a step: 4 up to 127, 0 up to 638, 1 up to 14334,
  // 2 up to 65535, and 3 from 65536.
  const struct {
    uint32_t offset;
    uint32_t adjustment;
  } cases[] = {{127, 4},   {128, 0},   {638, 0},   {639, 1},
               {14334, 1}, {14335, 2}, {65535, 2}, {65536, 3}};
  const Bytes prefix = RandomBytes(65536 + 256, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    // Rounds the offset up to whole raw runs, so that the match has enough bytes behind it: 639
    // gives 768 and 65536 stays 65536, which the prefix still covers.
    const std::size_t before = (c.offset + 255) / 256 * 256;
    const Bytes head(prefix.begin(), prefix.begin() + before);
    const Bytes block = StreamBuilder().Raw(head).Long(c.offset, 5).Repeat(2).End().Block();
    const std::size_t length = 5 + c.adjustment;
    // The buffer has room for exactly the expected length. A larger adjustment would be refused,
    // and a smaller one would fail the size check below.
    const Decoded d = Decode(block, before + length + 2);
    ASSERT_EQ(d.bytes.size(), before + length + 2);
    // Comparing each byte with the one an offset earlier holds for overlapping copies too, and it
    // also covers the two bytes of Repeat.
    for (std::size_t i = before; i < d.bytes.size(); ++i)
      ASSERT_EQ(d.bytes[i], d.bytes[i - c.offset]) << i;
  }
}

TEST(DecodeBlock, ChecksumCoversTheDeclaredSize) {
  const StreamBuilder abcdef = StreamBuilder().Width8().Literals("abcdef").End();
  const uint32_t sum6 = 0xDFC1C3C2u;
  const uint32_t sum4 = BlockChecksum(reinterpret_cast<const uint8_t*>("abcd"), 4);
  EXPECT_EQ(Decode(abcdef.Block(6, sum6)).result, 6);
  // One flipped checksum bit refuses the whole block, although its stream is intact.
  EXPECT_EQ(Decode(abcdef.Block(6, sum6 ^ 1)).result, 0);
  // Declaring fewer bytes checks fewer but still returns all written.
  EXPECT_EQ(Decode(abcdef.Block(4, sum4)).result, 6);
  // Declaring more than was written cannot be checked: broken.
  EXPECT_EQ(Decode(abcdef.Block(7, sum6)).result, 0);
  // Checksum 0 means no check, whatever the declared size.
  EXPECT_EQ(Decode(abcdef.Block(1000, 0)).result, 6);
}

// Each code that writes stops exactly at the end of the buffer.
TEST(DecodeBlock, OutputExactlyFillsTheBuffer) {
  const StreamBuilder prefix = StreamBuilder().Width8().Literals("ab");
  // The sizes come from the codes: 0x60 + 3 is 'c', and Long(2, 2) copies 2 + 4 bytes after "ab".
  // The raw run has no prefix and fills 256 bytes alone.
  const StreamCase cases[] = {
      {"literal", StreamBuilder(prefix).Literals("c"), "abc"},
      {"7-bit literal", StreamBuilder(prefix).Width7(0x60).Literal7(3), "abc"},
      {"zero byte", StreamBuilder(prefix).Zero(), std::string("ab\0", 3)},
      {"1-byte copy", StreamBuilder(prefix).Near(2), "aba"},
      {"short match", StreamBuilder(prefix).Short(2, 5), "abababa"},
      {"long match", StreamBuilder(prefix).Long(2, 2), "abababab"},
      {"raw run", StreamBuilder().Raw(Bytes(256, 'r')), std::string(256, 'r')},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes block = StreamBuilder(c.stream).End().Block();
    const Decoded fits = Decode(block, c.expected.size());
    EXPECT_EQ(std::string(fits.bytes.begin(), fits.bytes.end()), c.expected);
    // With one byte less room the result is 0, not a shortened output.
    EXPECT_EQ(Decode(block, c.expected.size() - 1).result, 0);
  }
}

TEST(DecodeBlock, BrokenStreamsDecodeToNothing) {
  // Some of these would look valid if cut to 32 bits: (1 << 33) + 1 would become offset 1, which
  // "ab" can serve. The expected strings are not read in this test.
  const StreamCase cases[] = {
      {"copy from before the output", StreamBuilder().Width8().Literals("ab").Short(3, 2), ""},
      {"offset memory 1 with nothing written", StreamBuilder().Repeat(2), ""},
      {"1-byte copy from before the output", StreamBuilder().Width8().Literals("ab").Near(3), ""},
      {"offset 0", StreamBuilder().Width8().Literals("ab").Long(0, 3), ""},
      {"absurd gamma length",
       StreamBuilder().Width8().Literals("ab").Bits(0b01, 2).Gamma(3).Bits(1, 8).Gamma(uint64_t(1)
                                                                                       << 40),
       ""},
      {"absurd gamma offset",
       StreamBuilder().Width8().Literals("ab").Bits(0b01, 2).Gamma(uint64_t(1) << 50), ""},
      {"far offset with a wide base",
       StreamBuilder().BaseWidth(40).Width8().Literals("ab").Long(uint64_t(1) << 35, 2, 40), ""},
      {"high part beside a wide base",
       StreamBuilder().BaseWidth(33).Width8().Literals("ab").Long((uint64_t(1) << 33) + 1, 2, 33),
       ""},
      {"raw run past the output", StreamBuilder().Raw(Bytes(256 * 256, 'r')), ""},
      // 9 + 31 * 9 bits fill nine words exactly, so no zero padding can
      // stand in for the end code.
      {"no end code", StreamBuilder().Width8().Literals(std::string(31, 'n')), ""},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without an end code a stream runs into the end of the block; with one
    // it must still fail for its own fault.
    const Bytes block = (std::string(c.name) == "no end code" ? StreamBuilder(c.stream)
                                                              : StreamBuilder(c.stream).End())
                            .Block();
    // 60000 is below the 65536 bytes of the raw case, so that stream cannot fit.
    EXPECT_EQ(Decode(block, 60000).result, 0);
    Bytes reference;
    EXPECT_FALSE(testing::ReferenceBlockDecoder::Decode(block, 60000, &reference));
  }
  // The eighteen-byte vector again with only its first byte changed; the five-byte block after it
  // ends inside the header.
  EXPECT_EQ(Decode(Bytes{0x4B, 0x43, 3, 0, 0, 0, 0, 0, 0, 0, 0x56, 0x6C, 0xD8, 0x20, 0, 0, 0, 0x30})
                .result,
            0);
  EXPECT_EQ(Decode(Bytes{0x4A, 0x43, 0, 0, 0}).result, 0);
  EXPECT_EQ(Decode(Bytes{}).result, 0);
}

TEST(DecodeBlock, EveryTruncationDecodesToNothing) {
  std::string text;
  // The changing number keeps the repeats from being identical, so the text is more than one long
  // match.
  for (int i = 0; i < 40; ++i) text += "the quick brown fox " + std::to_string(i * 7919) + "; ";
  const Bytes block = EncodeBlock(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ASSERT_EQ(Decode(block).result, int32_t(text.size()));
  // The cuts include an empty block, cuts inside the ten header bytes and cuts inside a 32-bit
  // word.
  for (std::size_t size = 0; size < block.size(); ++size) {
    const Bytes cut(block.begin(), block.begin() + size);
    EXPECT_EQ(Decode(cut).result, 0) << size;
  }
}

// Mutated blocks of every kind of content: the fast decoder and the plain
// one agree on each, byte for byte or both refusing.
TEST(DecodeBlock, AgreesWithThePlainDecoderOnMutatedBlocks) {
  std::string text;
  // Text, scattered bytes from 0x80 up, a run of zeros and random bytes give the encoder reasons
  // to use different codes, so the flips below can land in several of them.
  for (int i = 0; i < 60; ++i) text += "{bf" + std::to_string(i * 31) + "} a kind of plant; ";
  Bytes mixed(text.begin(), text.end());
  for (std::size_t i = 0; i < mixed.size(); i += 53) mixed[i] = uint8_t(0x80 + i % 100);
  mixed.insert(mixed.end(), 300, 0);
  const Bytes random = RandomBytes(700, 4);
  mixed.insert(mixed.end(), random.begin(), random.end());
  const Bytes base = EncodeBlock(mixed.data(), mixed.size());

  std::mt19937 rng(5);
  for (int round = 0; round < 3000; ++round) {
    Bytes block = base;
    for (int flips = 1 + int(rng() % 4); flips > 0; --flips) {
      // Flips start at byte 10, so the header stays whole and the damage falls on the stream
      // itself.
      const std::size_t at = 10 + rng() % (block.size() - 10);
      block[at] ^= uint8_t(1u << (rng() % 8));
    }
    // With the checksum left in place most damage would be caught by it alone; clearing it lets
    // damaged output reach the comparison.
    if (round % 2) block[6] = block[7] = block[8] = block[9] = 0;  // no checksum
    if (round % 5 == 0) block.resize(10 + rng() % (block.size() - 10));
    // Every third round gets a capacity of 1 to 3000, which is often too small for the data and
    // exercises the output limit.
    const std::size_t capacity = round % 3 ? 8000 : 1 + rng() % 3000;
    const Decoded d = Decode(block, capacity);
    Bytes reference;
    const bool ok = testing::ReferenceBlockDecoder::Decode(block, capacity, &reference);
    // An accepted but empty result belongs in the other branch, because the fast decoder returns 0
    // for it as well.
    if (ok && !reference.empty()) {
      ASSERT_EQ(d.bytes, reference) << round;
    } else {
      ASSERT_EQ(d.result, 0) << round;
    }
  }
}

// The beginning of a block: its first bytes as the whole decode gives them,
// at least as many as wanted, whatever stopping point the want falls on;
// and bytes even where the checksum, which covers the whole block, fails.
TEST(DecodeBlockPrefix, GivesTheFirstBytesOfTheWholeDecode) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "form" + std::to_string(i * 13) + ":1,22,333\0";
  const Bytes plain(text.begin(), text.end());
  Bytes block = EncodeBlock(plain.data(), plain.size());
  Bytes out(kDecodedBufferSize);
  for (std::size_t want : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(100),
                           std::size_t(512), plain.size(), plain.size() + 10}) {
    const int32_t got = DecodeBlockPrefix(block.data(), block.size(), out.data(), out.size(), want);
    ASSERT_GE(std::size_t(got), std::min(want, plain.size())) << want;
    ASSERT_LE(std::size_t(got), plain.size()) << want;
    EXPECT_EQ(Bytes(out.begin(), out.begin() + got), Bytes(plain.begin(), plain.begin() + got))
        << want;
  }
  block[block.size() - 1] ^= 0x40;  // late in the stream
  EXPECT_EQ(DecodeBlock(block.data(), block.size(), out.data(), out.size()), 0);
  const int32_t got = DecodeBlockPrefix(block.data(), block.size(), out.data(), out.size(), 64);
  ASSERT_GE(got, 64);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 64), Bytes(plain.begin(), plain.begin() + 64));
  EXPECT_EQ(DecodeBlockPrefix(block.data(), 5, out.data(), out.size(), 64), 0) << "no header";
}

}  // namespace
}  // namespace lexvra

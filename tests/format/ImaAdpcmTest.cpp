#include "format/ImaAdpcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace lexvra {
namespace {

// A voice-like test signal: two partials and a slow swell.
std::vector<int16_t> Signal(std::size_t n) {
  std::vector<int16_t> s(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / 22050;
    const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * 3 * t);
    s[i] = int16_t(std::lround(
        swell * (14000 * std::sin(2 * M_PI * 180 * t) + 6000 * std::sin(2 * M_PI * 2300 * t))));
  }
  return s;
}

// Signal-to-noise ratio of decoded against original, in dB.
double Snr(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  double signal = 0, noise = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    signal += double(a[i]) * a[i];
    noise += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  }
  return 10 * std::log10(signal / std::max(noise, 1.0));
}

TEST(ImaAdpcm, SamplesPerBlock) {
  const struct {
    std::size_t blockAlign;
    int channels;
    std::size_t samples;
  } cases[] = {
      {512, 1, 1017}, {256, 1, 505}, {1024, 2, 1017}, {8, 1, 9},   {16, 2, 9},  {4, 1, 0},
      {0, 1, 0},      {510, 1, 0},   {12, 2, 0},      {512, 0, 0}, {512, 9, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImaSamplesPerBlock(c.blockAlign, c.channels), c.samples)
        << c.blockAlign << " bytes, " << c.channels << " channels";
}

TEST(ImaAdpcm, RoundTripKeepsEverySampleCloseInQuarterTheBytes) {
  // Lengths around block and group edges: one sample, a short block, one
  // whole block, one more than a block, several blocks with a short end.
  for (std::size_t n : {1u, 2u, 9u, 1016u, 1017u, 1018u, 5000u}) {
    const std::vector<int16_t> in = Signal(n);
    const std::vector<uint8_t> codes = EncodeImaAdpcm(in.data(), in.size(), 512);
    const std::size_t blocks = (n + 1016) / 1017;
    EXPECT_LE(codes.size(), blocks * 512) << n;
    EXPECT_EQ((codes.size() - blocks * 4) % 4, 0u) << n;  // whole groups
    std::vector<int16_t> out;
    ASSERT_TRUE(DecodeImaAdpcm(codes.data(), codes.size(), 1, 512, n, &out)) << n;
    ASSERT_EQ(out.size(), n) << n;
    EXPECT_EQ(out[0], in[0]) << n;  // a block's first sample is stored whole
    if (n >= 1000) {
      EXPECT_GT(Snr(in, out), 25.0) << n;
    }
  }
}

TEST(ImaAdpcm, EncoderFollowsItsOwnDecoderAcrossBlocks) {
  // Silence, a full-scale square wave and silence again: the step must
  // climb and fall without the prediction running away or clipping wrong.
  std::vector<int16_t> in(3000, 0);
  for (std::size_t i = 1000; i < 2000; ++i) in[i] = (i / 25) % 2 ? 32767 : -32768;
  const std::vector<uint8_t> codes = EncodeImaAdpcm(in.data(), in.size(), 256);
  std::vector<int16_t> out;
  ASSERT_TRUE(DecodeImaAdpcm(codes.data(), codes.size(), 1, 256, in.size(), &out));
  ASSERT_EQ(out.size(), in.size());
  for (std::size_t i = 2500; i < 3000; ++i) EXPECT_LT(std::abs(int(out[i])), 64) << i;
  EXPECT_GT(out[1490], 20000);  // the square wave comes through
}

TEST(ImaAdpcm, DecoderStaysInsideItsInput) {
  const std::vector<int16_t> in = Signal(2500);
  const std::vector<uint8_t> codes = EncodeImaAdpcm(in.data(), in.size(), 512);
  // Every cut of the data, each an exact-sized copy so that a read past its
  // end shows under the sanitizers.
  for (std::size_t cut = 0; cut <= codes.size(); cut += 7) {
    const std::vector<uint8_t> part(codes.begin(), codes.begin() + std::ptrdiff_t(cut));
    std::vector<int16_t> out;
    ASSERT_TRUE(DecodeImaAdpcm(part.data(), part.size(), 1, 512, SIZE_MAX, &out)) << cut;
    EXPECT_LE(out.size(), cut * 2 + 1) << cut;
  }
  // Stereo blocks over the same bytes, and a frame limit.
  std::vector<int16_t> out;
  ASSERT_TRUE(DecodeImaAdpcm(codes.data(), codes.size(), 2, 512, 100, &out));
  EXPECT_EQ(out.size(), 200u);
}

TEST(ImaAdpcm, DamagedHeadersDecodeWithoutLeavingTheTables) {
  // Step indexes past the table and extreme predictors: clamped.
  std::vector<uint8_t> block = {0xFF, 0x7F, 200, 0};
  block.insert(block.end(), 64, 0x77);  // the largest positive code again and again
  std::vector<int16_t> out;
  ASSERT_TRUE(DecodeImaAdpcm(block.data(), block.size(), 1, block.size(), SIZE_MAX, &out));
  ASSERT_EQ(out.size(), 129u);
  EXPECT_EQ(out.back(), 32767);
  // A block size that makes no block is refused.
  out.clear();
  EXPECT_FALSE(DecodeImaAdpcm(block.data(), block.size(), 1, 6, SIZE_MAX, &out));
  EXPECT_FALSE(DecodeImaAdpcm(block.data(), block.size(), 0, 512, SIZE_MAX, &out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace lexvra

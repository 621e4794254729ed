// The sound file layout and WAVE images, on synthetic samples.
#include "format/Endian.h"
#include "tests/TestFiles.h"
#include "tools/pron/SoundBuilder.h"
#include "tools/pron/SoundFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lexvra::pron {
namespace {

const uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

uint32_t Little32(const std::string& s, std::size_t at) {
  return uint32_t{Bytes(s)[at]} | (uint32_t{Bytes(s)[at + 1]} << 8) |
         (uint32_t{Bytes(s)[at + 2]} << 16) | (uint32_t{Bytes(s)[at + 3]} << 24);
}

std::vector<int16_t> Tone(std::size_t count, int16_t amplitude) {
  std::vector<int16_t> v(count);
  for (std::size_t i = 0; i < count; ++i)
    v[i] = (i % 2 == 0) ? amplitude : static_cast<int16_t>(-amplitude);
  return v;
}

TEST(WaveImageTest, HeaderMatchesFormat) {
  struct {
    WaveFormat format;
    int inputRate;
    std::size_t samples;
    uint32_t dataBytes;
    uint32_t dataOffset = 44;
  } cases[] = {
      {{11025, 16}, 11025, 100, 200},
      {{11025, 8}, 11025, 101, 101},   // odd: one pad byte after the data
      {{11025, 8}, 22050, 100, 50},    // halved
      {{11025, 16}, 22050, 101, 102},  // halved, rounding up
      {{22050, 16}, 22050, 0, 0},      // no samples is still a valid image
      // IMA ADPCM: "fmt " with its extra field and "fact" make 60 bytes of
      // header; 1017 samples to a 512-byte block, the short last block
      // padded to whole groups of 8 samples.
      {{22050, 4}, 22050, 1017, 512, 60},
      {{22050, 4}, 22050, 1018, 512 + 4, 60},
      {{22050, 4}, 22050, 1027, 512 + 4 + 8, 60},
      {{11025, 4}, 22050, 2034, 512, 60},  // halved
      {{22050, 4}, 22050, 0, 0, 60},
  };
  for (const auto& c : cases) {
    std::string image = MakeWaveImage(Tone(c.samples, 1000), c.inputRate, c.format);
    WaveInfo info;
    ASSERT_TRUE(ParseWaveImage(Bytes(image), image.size(), &info).ok());
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, c.format.sampleRate);
    EXPECT_EQ(info.bitsPerSample, c.format.bitsPerSample);
    EXPECT_EQ(info.dataOffset, c.dataOffset);
    EXPECT_EQ(info.dataBytes, c.dataBytes);
    EXPECT_EQ(image.size(), c.dataOffset + c.dataBytes + c.dataBytes % 2);
    EXPECT_EQ(Little32(image, 4), image.size() - 8);  // RIFF size
    EXPECT_EQ(image.size() % 2, 0u);
  }
}

TEST(WaveImageTest, EightBitSamplesAreUnsigned) {
  std::vector<int16_t> samples = {0, 32767, -32768, 256, -256};
  std::string image = MakeWaveImage(samples, 11025, {11025, 8});
  ASSERT_EQ(image.size(), 44u + 5 + 1);
  EXPECT_EQ(Bytes(image)[44], 128);
  EXPECT_EQ(Bytes(image)[45], 255);
  EXPECT_EQ(Bytes(image)[46], 0);
  EXPECT_EQ(Bytes(image)[47], 129);
  EXPECT_EQ(Bytes(image)[48], 127);
}

TEST(WaveImageTest, HalvingKeepsSpeechAndRemovesWhatCannotBeKept) {
  // A 1 kHz tone survives the 22,050 -> 11,025 Hz filter; the highest
  // frequency (alternating samples, 11 kHz) is removed rather than folded.
  std::vector<int16_t> low(2000);
  for (std::size_t i = 0; i < low.size(); ++i)
    low[i] = static_cast<int16_t>(10000 * std::sin(2 * 3.14159265 * 1000 * i / 22050.0));
  auto peakOf = [](const std::string& image) {
    int peak = 0;
    for (std::size_t i = 44 + 100; i + 1 < image.size() - 100; i += 2)
      peak = std::max(
          peak, std::abs(int{static_cast<int16_t>(Bytes(image)[i] | (Bytes(image)[i + 1] << 8))}));
    return peak;
  };
  EXPECT_GT(peakOf(MakeWaveImage(low, 22050, {11025, 16})), 9000);
  EXPECT_LT(peakOf(MakeWaveImage(Tone(2000, 10000), 22050, {11025, 16})), 200);
}

TEST(WaveImageTest, ParserRefusesBrokenImages) {
  std::string good = MakeWaveImage(Tone(50, 1000), 11025, {11025, 16});
  WaveInfo info;
  // Every truncation breaks it, and nothing is read past the end (the
  // buffers are exact copies, so sanitizers see any overrun).
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::string cut = good.substr(0, n);
    std::vector<uint8_t> exact(cut.begin(), cut.end());
    EXPECT_EQ(ParseWaveImage(exact.data(), exact.size(), &info).code(), Status::Code::kCorrupt)
        << n;
  }
  struct {
    std::size_t at;
    char value;
  } corruptions[] = {
      {0, 'X'},    // not RIFF
      {8, 'X'},    // not WAVE
      {20, 3},     // format 3, not PCM
      {34, 12},    // 12 bits a sample
      {43, 0x7f},  // data chunk larger than the image
      {7, 0x7f},   // RIFF size larger than the image
  };
  for (const auto& c : corruptions) {
    std::string bad = good;
    bad[c.at] = c.value;
    EXPECT_EQ(ParseWaveImage(Bytes(bad), bad.size(), &info).code(), Status::Code::kCorrupt) << c.at;
  }
  const std::string adpcm = MakeWaveImage(Tone(3000, 1000), 22050, {22050, 4});
  ASSERT_TRUE(ParseWaveImage(Bytes(adpcm), adpcm.size(), &info).ok());
  const struct {
    std::size_t at;
    char value;
  } adpcmCorruptions[] = {
      {34, 8},    // 8 bits a sample
      {32, 6},    // a block of 518 bytes holds no whole group of codes
      {38, 100},  // samples per block disagree with the block size
      {22, 0},    // no channels
  };
  for (const auto& c : adpcmCorruptions) {
    std::string bad = adpcm;
    bad[c.at] = c.value;
    EXPECT_EQ(ParseWaveImage(Bytes(bad), bad.size(), &info).code(), Status::Code::kCorrupt) << c.at;
  }
}

TEST(TrimSilenceTest, CutsBothEndsKeepingMargins) {
  // 1000 silent samples, 500 loud, 2000 near-silent (below the threshold).
  std::vector<int16_t> samples(1000, 3);
  std::vector<int16_t> loud = Tone(500, 5000);
  samples.insert(samples.end(), loud.begin(), loud.end());
  samples.insert(samples.end(), 2000, -50);
  std::vector<int16_t> trimmed = samples;
  TrimSilence(&trimmed, 10000, 400, 10, 40);  // margins: 100 and 400 samples
  ASSERT_EQ(trimmed.size(), 100u + 500 + 400);
  EXPECT_EQ(trimmed[99], 3);
  EXPECT_EQ(trimmed[100], 5000);
  EXPECT_EQ(trimmed[599], -5000);
  EXPECT_EQ(trimmed[600], -50);

  // Margins wider than the silence keep everything there is.
  std::vector<int16_t> tight = {0, 900, 0};
  TrimSilence(&tight, 10000, 400, 10, 40);
  EXPECT_EQ(tight.size(), 3u);

  std::vector<int16_t> silent(500, 100);
  TrimSilence(&silent, 10000);
  EXPECT_TRUE(silent.empty());
  std::vector<int16_t> none;
  TrimSilence(&none, 10000);
  EXPECT_TRUE(none.empty());
}

std::vector<std::string> ThreeImages() {
  return {MakeWaveImage(Tone(10, 1000), 11025, {11025, 8}), MakeWaveImage({}, 11025, {11025, 8}),
          MakeWaveImage(Tone(300, 2000), 11025, {11025, 16})};
}

TEST(SoundFileLayoutTest, BigEndianOffsetsFromTheFileStart) {
  std::vector<std::string> images = ThreeImages();
  std::string file;
  ASSERT_TRUE(FormatSoundFile(images, &file).ok());
  // Four offsets: three sounds and the end.
  const uint8_t* p = Bytes(file);
  EXPECT_EQ(LoadBE32(p), 16u);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[3], 16);  // most significant byte first
  uint32_t expected = 16;
  for (uint32_t n = 0; n < 3; ++n) {
    uint32_t start = 0;
    uint32_t end = 0;
    ASSERT_TRUE(SoundRange(p, file.size(), n, &start, &end).ok());
    EXPECT_EQ(start, expected);
    EXPECT_EQ(end, expected + images[n].size());
    EXPECT_EQ(file.substr(start, end - start), images[n]);
    expected = end;
  }
  EXPECT_EQ(LoadBE32(p + 12), file.size());
  uint32_t start = 0;
  uint32_t end = 0;
  EXPECT_EQ(SoundRange(p, file.size(), 3, &start, &end).code(), Status::Code::kNotFound);
  uint32_t count = 0;
  EXPECT_TRUE(CheckSoundFile(p, file.size(), &count).ok());
  EXPECT_EQ(count, 3u);

  std::string empty;
  ASSERT_TRUE(FormatSoundFile({}, &empty).ok());
  EXPECT_EQ(empty.size(), 4u);
  EXPECT_TRUE(CheckSoundFile(Bytes(empty), empty.size(), &count).ok());
  EXPECT_EQ(count, 0u);
}

TEST(SoundFileLayoutTest, CheckFindsBrokenTables) {
  std::string file;
  ASSERT_TRUE(FormatSoundFile(ThreeImages(), &file).ok());
  uint32_t count = 0;
  auto withOffset = [&](std::size_t slot, uint32_t value) {
    std::string bad = file;
    StoreBE32(reinterpret_cast<uint8_t*>(&bad[4 * slot]), value);
    return bad;
  };
  const std::string broken[] = {
      withOffset(0, 17),                                      // table end not on a slot
      withOffset(0, 0x7fffffff),                              // past the file
      withOffset(1, 15),                                      // a sound inside the table
      withOffset(2, LoadBE32(Bytes(file) + 4)),               // backwards
      withOffset(3, static_cast<uint32_t>(file.size()) - 1),  // last offset is not the size
      file.substr(0, file.size() - 1),                        // cut short
      file.substr(0, 3),
  };
  for (const std::string& bad : broken) {
    std::vector<uint8_t> exact(bad.begin(), bad.end());
    EXPECT_EQ(CheckSoundFile(exact.data(), exact.size(), &count).code(), Status::Code::kCorrupt);
  }
  // A sound whose bytes are not a WAVE image.
  std::string notWave = file;
  notWave[LoadBE32(Bytes(file))] = 'X';
  const Status status = CheckSoundFile(Bytes(notWave), notWave.size(), &count);
  EXPECT_EQ(status.code(), Status::Code::kCorrupt);
  EXPECT_EQ(status.message(), "sound 0: not a well-formed PCM or IMA ADPCM WAVE image");
}

TEST(WordListTest, OneSoundPerLine) {
  test::TempDir dir;
  const std::string path = dir.Write("lexvra-words.txt", "cat\r\n\nice cream\nlast");
  std::vector<std::string> words;
  ASSERT_TRUE(ReadWordList(path, &words).ok());
  EXPECT_EQ(words, (std::vector<std::string>{"cat", "", "ice cream", "last"}));
  std::remove(path.c_str());
  EXPECT_EQ(ReadWordList(path, &words).code(), Status::Code::kNotFound);
}

}  // namespace
}  // namespace lexvra::pron

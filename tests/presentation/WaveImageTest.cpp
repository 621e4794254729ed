/*
 * Builds small RIFF images in memory and checks what the wave readers make of them. Put writes the
 * single fields, the chunk builders make "fmt ", "fact" and "data" chunks from them, and Riff
 * joins the chunks under one header. The sizes written can differ from the bytes present, which is
 * how the damaged images are made. ReadWaveImage is asked where the samples lie, and
 * DecodeImaAdpcmWave to turn compressed samples into a PCM image, which then goes back through
 * ReadWaveImage.
 */
#include "presentation/WaveImage.h"

#include "format/Endian.h"
#include "format/ImaAdpcm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {
namespace {

void Put(std::vector<uint8_t>* out, uint32_t v, int bytes) {
  // Lowest byte first, as RIFF stores numbers: 11025 (0x2B11) in two bytes becomes 11 2B. Bits
  // above the requested bytes are dropped.
  for (int i = 0; i < bytes; ++i) out->push_back(uint8_t(v >> (8 * i)));
}
// Byte by byte like the number above: a range insert into a vector that
// may be empty makes GCC 12 at -O3 see a write into no room.
void Put(std::vector<uint8_t>* out, const char* tag) {
  // Exactly four characters are read, so a shorter tag must be filled up with blanks, as "fmt "
  // is. The terminator is not written.
  for (int i = 0; i < 4; ++i) out->push_back(uint8_t(tag[i]));
}

// The order of the fields matters: some cases fill them by position, so {2, 1, 11025, 4} means tag
// 2, one channel, 11025 Hz and 4 bits.
struct Fmt {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 11025;
  uint16_t bits = 8;
  int blockAlign = -1;     // -1: one frame
  uint16_t subFormat = 0;  // with tag 0xFFFE: the format its GUID names
};

std::vector<uint8_t> FmtChunk(const Fmt& f) {
  std::vector<uint8_t> c;
  Put(&c, "fmt ");
  // The extensible form adds 24 bytes to the plain 16: the two-byte length field and the 22 bytes
  // it counts.
  Put(&c, f.tag == 0xFFFE ? 40 : 16, 4);
  Put(&c, f.tag, 2);
  Put(&c, f.channels, 2);
  Put(&c, f.rate, 4);
  Put(&c, f.rate * f.channels * f.bits / 8, 4);
  // Only a negative value asks for the computed size, for example 2 * 16 / 8 = 4 for 16-bit
  // stereo. Zero is written as given, so that a case can test it.
  Put(&c, f.blockAlign >= 0 ? uint32_t(f.blockAlign) : uint32_t(f.channels * f.bits / 8), 2);
  Put(&c, f.bits, 2);
  if (f.tag == 0xFFFE) {
    Put(&c, 22, 2);            // extra bytes
    Put(&c, f.bits, 2);        // valid bits
    Put(&c, 0, 4);             // channel mask
    Put(&c, f.subFormat, 2);   // the GUID's first two bytes name the format
    c.insert(c.end(), 14, 0);  // the rest of the GUID
  }
  return c;
}

// The claimed size and the bytes really added are separate, so a chunk can promise more than it
// holds. No padding is added: a chunk of odd size needs its pad byte counted in `bytes`, as in
// Chunk("LIST", 3, 4).
std::vector<uint8_t> Chunk(const char* tag, uint32_t claimed, std::size_t bytes) {
  std::vector<uint8_t> c;
  Put(&c, tag);
  Put(&c, claimed, 4);
  c.insert(c.end(), bytes, 0x55);
  return c;
}

// "RIFF", its size (the real one unless riffSize is given), "WAVE", chunks.
std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks, int64_t riffSize = -1) {
  std::vector<uint8_t> body;
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  std::vector<uint8_t> image;
  Put(&image, "RIFF");
  // The RIFF size counts the four bytes of "WAVE" but not the eight before them, hence the + 4.
  // The 64-bit parameter leaves -1 free as a mark beside all 32-bit sizes, 0xFFFFFFF0 included.
  Put(&image, riffSize >= 0 ? uint32_t(riffSize) : uint32_t(body.size() + 4), 4);
  Put(&image, "WAVE");
  image.insert(image.end(), body.begin(), body.end());
  return image;
}

// Only what the audio output can play is a sound: every other value of each
// format field makes the recording a damaged one (an output given a rate
// below 50 Hz divides by a period of zero bytes).
TEST(WaveImageTest, AcceptsOnlyPlayableFormats) {
  // Starts from the playable default, so a refused case differs from a good image only in the
  // fields its lambda sets.
  auto with = [](auto change) {
    Fmt f;
    change(f);
    return f;
  };
  const struct {
    const char* name;
    Fmt format;
    bool ok;
  } cases[] = {
      {"8-bit mono at 11,025 Hz", {}, true},
      {"16-bit stereo", with([](Fmt& f) { f.channels = 2, f.bits = 16; }), true},
      {"extensible PCM", with([](Fmt& f) { f.tag = 0xFFFE, f.subFormat = 1; }), true},
      {"float", with([](Fmt& f) { f.tag = 3, f.bits = 32; }), false},
      {"extensible float", with([](Fmt& f) { f.tag = 0xFFFE, f.subFormat = 3, f.bits = 32; }),
       false},
      {"a-law", with([](Fmt& f) { f.tag = 6; }), false},
      {"no channels", with([](Fmt& f) { f.channels = 0; }), false},
      {"three channels", with([](Fmt& f) { f.channels = 3; }), false},
      {"8,000 Hz", with([](Fmt& f) { f.rate = 8000; }), true},
      {"96,000 Hz", with([](Fmt& f) { f.rate = 96000; }), true},
      {"7,999 Hz", with([](Fmt& f) { f.rate = 7999; }), false},
      {"96,001 Hz", with([](Fmt& f) { f.rate = 96001; }), false},
      {"1 Hz", with([](Fmt& f) { f.rate = 1; }), false},
      {"49 Hz", with([](Fmt& f) { f.rate = 49; }), false},
      {"4 bits", with([](Fmt& f) { f.bits = 4; }), false},
      {"12 bits", with([](Fmt& f) { f.bits = 12, f.blockAlign = 2; }), false},
      {"24 bits", with([](Fmt& f) { f.bits = 24; }), false},
      {"32 bits", with([](Fmt& f) { f.bits = 32; }), false},
      {"no block size", with([](Fmt& f) { f.blockAlign = 0; }), false},
      {"block size of two frames", with([](Fmt& f) { f.blockAlign = 2; }), false},
      {"stereo block size of one channel",
       with([](Fmt& f) { f.channels = 2, f.bits = 16, f.blockAlign = 2; }), false},
  };
  for (const auto& c : cases) {
    // The largest frame in the table is 4 bytes, so 16 bytes of data hold whole frames in each
    // case, and a refusal comes from the format and not from missing samples.
    const std::vector<uint8_t> image = Riff({FmtChunk(c.format), Chunk("data", 16, 16)});
    WavePcm pcm;
    EXPECT_EQ(ReadWaveImage(image.data(), image.size(), &pcm), c.ok) << c.name;
  }
}

TEST(WaveImageTest, FindsTheSamples) {
  Fmt stereo16;
  stereo16.channels = 2;
  stereo16.bits = 16;
  const struct {
    const char* name;
    std::vector<uint8_t> image;
    bool ok;
    // Usually 12 bytes of RIFF header, 24 of "fmt " chunk and 8 of "data" header, 44 in all. With
    // a padded "LIST" and a "fact" of 12 bytes each in front it is 68; leaving out the pad byte
    // would put the search for the next chunk one byte off.
    std::size_t offset;
    // What is usable, not what is claimed: 10 bytes of 16-bit stereo give two frames of 4, so 8. A
    // RIFF size of 28 covers just "WAVE" and the "fmt " chunk, so the data after it does not
    // count.
    std::size_t bytes;
    SampleKind kind;
  } cases[] = {
      {"8-bit mono", Riff({FmtChunk({}), Chunk("data", 10, 10)}), true, 44, 10,
       SampleKind::UnsignedInt},
      {"other chunks skipped, odd one padded",
       Riff({Chunk("LIST", 3, 4), FmtChunk({}), Chunk("fact", 4, 4), Chunk("data", 6, 6)}), true,
       68, 6, SampleKind::UnsignedInt},
      {"16-bit stereo, whole frames only", Riff({FmtChunk(stereo16), Chunk("data", 10, 10)}), true,
       44, 8, SampleKind::SignedInt},
      {"data size past the image is cut", Riff({FmtChunk({}), Chunk("data", 1000, 10)}), true, 44,
       10, SampleKind::UnsignedInt},
      {"RIFF size past the image is cut", Riff({FmtChunk({}), Chunk("data", 10, 10)}, 0xFFFFFFF0),
       true, 44, 10, SampleKind::UnsignedInt},
      {"RIFF size hides the data", Riff({FmtChunk({}), Chunk("data", 10, 10)}, 28), false, 0, 0,
       SampleKind::UnsignedInt},
      {"no data", Riff({FmtChunk({})}), false, 0, 0, SampleKind::UnsignedInt},
      {"data before fmt", Riff({Chunk("data", 10, 10), FmtChunk({})}), false, 0, 0,
       SampleKind::UnsignedInt},
      {"compressed", Riff({FmtChunk({2, 1, 11025, 4}), Chunk("data", 10, 10)}), false, 0, 0,
       SampleKind::UnsignedInt},
      {"no channels", Riff({FmtChunk({1, 0, 11025, 8}), Chunk("data", 10, 10)}), false, 0, 0,
       SampleKind::UnsignedInt},
      {"no rate", Riff({FmtChunk({1, 1, 0, 8}), Chunk("data", 10, 10)}), false, 0, 0,
       SampleKind::UnsignedInt},
      {"short fmt", Riff({Chunk("fmt ", 8, 8), Chunk("data", 10, 10)}), false, 0, 0,
       SampleKind::UnsignedInt},
      {"chunk size wraps", Riff({FmtChunk({}), Chunk("junk", 0xFFFFFFFF, 2)}), false, 0, 0,
       SampleKind::UnsignedInt},
      {"not RIFF", std::vector<uint8_t>(40, 'x'), false, 0, 0, SampleKind::UnsignedInt},
      {"empty", {}, false, 0, 0, SampleKind::UnsignedInt},
  };
  for (const auto& c : cases) {
    WavePcm pcm;
    // A value that no case produces, so finding it again after a refusal shows that the failed
    // read left the field alone.
    pcm.dataBytes = 12345;
    // An exact copy, so that a read past the end shows under the sanitizers.
    const std::vector<uint8_t> image(c.image);
    ASSERT_EQ(ReadWaveImage(image.data(), image.size(), &pcm), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(pcm.dataBytes, 12345u) << c.name;  // untouched
      continue;
    }
    EXPECT_EQ(pcm.dataOffset, c.offset) << c.name;
    EXPECT_EQ(pcm.dataBytes, c.bytes) << c.name;
    EXPECT_EQ(pcm.kind, c.kind) << c.name;
    EXPECT_LE(pcm.dataOffset + pcm.dataBytes, image.size()) << c.name;
  }
}

// An IMA ADPCM "fmt " chunk: 20 bytes, or 16 without the extra field.
struct AdpcmFmt {
  uint16_t channels = 1;
  uint32_t rate = 22050;
  // In mono a block is a 4-byte header holding one sample, then two 4-bit codes a byte: 1 + 60 * 2
  // = 121 samples. In stereo the header takes 8 bytes, leaving 1 + 56 = 57 for each channel.
  uint16_t blockAlign = 64;
  uint16_t bits = 4;
  int perBlock = -1;  // -1: the right value; -2: no extra field
};

std::vector<uint8_t> AdpcmFmtChunk(const AdpcmFmt& f) {
  std::vector<uint8_t> c;
  Put(&c, "fmt ");
  // The extra field is a two-byte length and the two-byte samples per block, hence 20 instead of
  // 16.
  Put(&c, f.perBlock == -2 ? 16 : 20, 4);
  Put(&c, kWaveFormatImaAdpcm, 2);
  Put(&c, f.channels, 2);
  Put(&c, f.rate, 4);
  // Half a byte a sample, leaving out the block headers and the second channel. The accepted cases
  // carry this figure too, so they rely on the decoder not holding it to an exact value.
  Put(&c, f.rate / 2, 4);
  Put(&c, f.blockAlign, 2);
  Put(&c, f.bits, 2);
  if (f.perBlock != -2) {
    Put(&c, 2, 2);
    Put(&c,
        f.perBlock == -1 ? uint32_t(ImaSamplesPerBlock(f.blockAlign, f.channels))
                         : uint32_t(f.perBlock),
        2);
  }
  return c;
}

std::vector<uint8_t> Fact(uint32_t samples) {
  std::vector<uint8_t> c;
  Put(&c, "fact");
  Put(&c, 4, 4);
  Put(&c, samples, 4);
  return c;
}

std::vector<uint8_t> Data(const std::vector<uint8_t>& bytes, int64_t claimed = -1) {
  std::vector<uint8_t> c;
  Put(&c, "data");
  Put(&c, claimed >= 0 ? uint32_t(claimed) : uint32_t(bytes.size()), 4);
  c.insert(c.end(), bytes.begin(), bytes.end());
  // Chunks start at even offsets, so data of odd length is followed by a byte that its size does
  // not count.
  if (bytes.size() % 2) c.push_back(0);
  return c;
}

TEST(WaveImageTest, DecodesImaAdpcmToPlainPcm) {
  // 300 samples of a falling ramp in blocks of 64 bytes (121 samples).
  std::vector<int16_t> ramp(300);
  // Runs from 6000 down to 6000 - 40 * 299 = -5960, well inside 16 bits and on both sides of zero.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(6000 - 40 * int(i));
  const std::vector<uint8_t> codes = EncodeImaAdpcm(ramp.data(), ramp.size(), 64);
  const std::vector<uint8_t> stored = {codes.begin(),
                                       codes.begin() + 76};  // a block and two groups

  AdpcmFmt stereo;
  stereo.channels = 2;
  AdpcmFmt bare;
  bare.perBlock = -2;
  AdpcmFmt wrongCount;
  wrongCount.perBlock = 120;
  AdpcmFmt noBlock;
  noBlock.blockAlign = 6;
  AdpcmFmt eightBits;
  eightBits.bits = 8;
  AdpcmFmt noChannels;
  noChannels.channels = 0;
  AdpcmFmt threeChannels;
  threeChannels.channels = 3;
  // Room for a 4-byte header and one 4-byte group of codes per channel, so the block size fits
  // three channels and the refusal rests on their number.
  threeChannels.blockAlign = 3 * 8;
  AdpcmFmt noRate;
  noRate.rate = 0;
  AdpcmFmt lowRate;
  lowRate.rate = 7999;
  AdpcmFmt highRate;
  highRate.rate = 96001;
  const struct {
    const char* name;
    std::vector<uint8_t> image;
    bool ok;
    // Codes come in groups of eight samples a channel. The 300 samples fill two blocks and a last
    // one of 1 + 64, so 121 + 121 + 65 = 307 come out unless "fact" cuts them. The 76 stored bytes
    // give 121 + 1 + 16 in mono; in stereo, 57 and then just the second header's sample, as the 4
    // bytes after it are half a group.
    std::size_t frames;  // decoded
    int channels;
  } cases[] = {
      {"whole", Riff({AdpcmFmtChunk({}), Fact(300), Data(codes)}), true, 300, 1},
      {"fact cuts the padding", Riff({AdpcmFmtChunk({}), Fact(295), Data(codes)}), true, 295, 1},
      {"without fact, whole groups", Riff({AdpcmFmtChunk({}), Data(codes)}), true, 307, 1},
      {"fact claims more than the data holds",
       Riff({AdpcmFmtChunk({}), Fact(0xFFFFFFFF), Data(stored)}), true, 121 + 1 + 16, 1},
      {"data claims more than the image holds",
       Riff({AdpcmFmtChunk({}), Fact(300), Data(stored, 0xFFFFFFF0)}), true, 121 + 1 + 16, 1},
      {"RIFF size claims more", Riff({AdpcmFmtChunk({}), Fact(300), Data(codes)}, 0xFFFFFFF0), true,
       300, 1},
      {"stereo blocks", Riff({AdpcmFmtChunk(stereo), Data(stored)}), true, 57 + 1, 2},
      {"fmt without the extra field", Riff({AdpcmFmtChunk(bare), Data(codes)}), true, 307, 1},
      {"empty data", Riff({AdpcmFmtChunk({}), Fact(0), Data({})}), true, 0, 1},
      {"samples per block disagree", Riff({AdpcmFmtChunk(wrongCount), Data(codes)}), false, 0, 0},
      {"block size holds no block", Riff({AdpcmFmtChunk(noBlock), Data(codes)}), false, 0, 0},
      {"8 bits", Riff({AdpcmFmtChunk(eightBits), Data(codes)}), false, 0, 0},
      {"no channels", Riff({AdpcmFmtChunk(noChannels), Data(codes)}), false, 0, 0},
      {"three channels", Riff({AdpcmFmtChunk(threeChannels), Data(codes)}), false, 0, 0},
      {"no rate", Riff({AdpcmFmtChunk(noRate), Data(codes)}), false, 0, 0},
      {"7,999 Hz", Riff({AdpcmFmtChunk(lowRate), Data(codes)}), false, 0, 0},
      {"96,001 Hz", Riff({AdpcmFmtChunk(highRate), Data(codes)}), false, 0, 0},
      {"fmt cut short by the RIFF size", Riff({AdpcmFmtChunk({}), Data(codes)}, 4 + 8 + 10), false,
       0, 0},
      {"PCM is not ADPCM", Riff({FmtChunk({}), Chunk("data", 10, 10)}), false, 0, 0},
  };
  for (const auto& c : cases) {
    // An exact copy, so that a read past the end shows under the sanitizers.
    const std::vector<uint8_t> image(c.image);
    // One marker byte, so that a refusal must leave it in place and a success must replace it: the
    // size check below allows nothing beyond the header and samples.
    std::vector<uint8_t> pcm = {7};
    ASSERT_EQ(DecodeImaAdpcmWave(image.data(), image.size(), &pcm), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(pcm, std::vector<uint8_t>{7}) << c.name;  // untouched
      continue;
    }
    // What comes out is what the PCM reader and every player take.
    WavePcm info;
    ASSERT_TRUE(ReadWaveImage(pcm.data(), pcm.size(), &info)) << c.name;
    EXPECT_EQ(info.bitsPerSample, 16) << c.name;
    EXPECT_EQ(info.kind, SampleKind::SignedInt) << c.name;
    EXPECT_EQ(info.channels, c.channels) << c.name;
    EXPECT_EQ(info.sampleRate, 22050) << c.name;
    EXPECT_EQ(info.dataOffset, 44u) << c.name;
    EXPECT_EQ(info.dataBytes, c.frames * 2 * std::size_t(c.channels)) << c.name;
    EXPECT_EQ(pcm.size(), 44 + info.dataBytes) << c.name;
    // Leaves out the short results and the stereo one, whose bytes were encoded as mono. Comparing
    // 200 samples crosses the block boundary at 121, and the tolerance of 200 is five steps of the
    // ramp.
    if (c.channels == 1 && c.frames >= 200) {
      // The ramp comes back within a few steps of the encoder's error.
      for (std::size_t i = 0; i < 200; ++i)
        EXPECT_NEAR(int16_t(LoadLE16(pcm.data() + 44 + 2 * i)), ramp[i], 200) << c.name << i;
    }
  }
  // The format question is also asked by itself, once for each kind of image, without decoding.
  const std::vector<uint8_t> whole = Riff({AdpcmFmtChunk({}), Data(codes)});
  EXPECT_TRUE(IsImaAdpcmWave(whole.data(), whole.size()));
  const std::vector<uint8_t> plain = Riff({FmtChunk({}), Chunk("data", 10, 10)});
  EXPECT_FALSE(IsImaAdpcmWave(plain.data(), plain.size()));
}

}  // namespace
}  // namespace lexvra

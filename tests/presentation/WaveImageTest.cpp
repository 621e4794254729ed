/*
 * Checks that the sample data of a WAVE image is located correctly and that malformed or
 * unsupported images are refused. Fmt, FmtChunk and Chunk make the pieces, Riff joins them under
 * one header, and each resulting image goes through ReadWaveImage. Chunk sizes can be claimed
 * independently of the bytes present, which is how the cases produce truncated and oversized
 * chunks.
 */
#include "presentation/WaveImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {
namespace {

// Least significant byte first, as RIFF stores its numbers; 16 in four bytes becomes 16, 0, 0, 0.
void Put(std::vector<uint8_t>* out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(uint8_t(v >> (8 * i)));
}
// Copies exactly four characters, so a shorter tag must be padded with spaces, as "fmt " is.
void Put(std::vector<uint8_t>* out, const char* tag) {
  out->insert(out->end(), tag, tag + 4);
}

// The defaults describe 8-bit mono integer samples. The cases also fill it by position, so the
// order of the fields matters.
struct Fmt {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 11025;
  uint16_t bits = 8;
};

std::vector<uint8_t> FmtChunk(const Fmt& f) {
  std::vector<uint8_t> c;
  Put(&c, "fmt ");
  // 16 is the size of the fields that follow, 2 + 2 + 4 + 4 + 2 + 2; with its tag and size the
  // chunk takes 24 bytes.
  Put(&c, 16, 4);
  Put(&c, f.tag, 2);
  Put(&c, f.channels, 2);
  Put(&c, f.rate, 4);
  Put(&c, f.rate * f.channels * f.bits / 8, 4);
  Put(&c, f.channels * f.bits / 8, 2);
  Put(&c, f.bits, 2);
  return c;
}

// No padding is added for an odd size: the caller passes it in bytes, as with a claimed 3 and 4
// present.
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
  // The size counts "WAVE" and the chunks but not the 8 bytes before them. The 64-bit parameter
  // keeps -1 distinct from large sizes such as 0xFFFFFFF0.
  Put(&image, riffSize >= 0 ? uint32_t(riffSize) : uint32_t(body.size() + 4), 4);
  Put(&image, "WAVE");
  image.insert(image.end(), body.begin(), body.end());
  return image;
}

TEST(WaveImageTest, FindsTheSamples) {
  Fmt stereo16;
  stereo16.channels = 2;
  stereo16.bits = 16;
  Fmt floats;
  floats.tag = 3;
  floats.bits = 32;
  // Offset 44 is 12 bytes of RIFF header, 24 of fmt and 8 of data header; the LIST and fact chunks
  // add 12 each, giving 68. Stereo 16-bit frames take 4 bytes, so 10 bytes of data yield 8. A RIFF
  // size of 28 covers only "WAVE" and fmt, which leaves the data chunk outside.
  const struct {
    const char* name;
    std::vector<uint8_t> image;
    bool ok;
    std::size_t offset;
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
      {"float", Riff({FmtChunk(floats), Chunk("data", 8, 8)}), true, 44, 8, SampleKind::Float},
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
    // A value that no case expects, so a refused image can be seen to leave the result alone.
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

}  // namespace
}  // namespace lexvra

/*
 * Checks that a sound taken from a file image in memory and the same sound read from a file on
 * disk give one result. Small builders make the images: a table of big-endian offsets followed by
 * sound bytes, either plain counting bytes or real WAVE images. The first offset doubles as the
 * size of the table, so it also fixes how many sounds the file claims. Each damaged table must
 * give a status, with the caller's buffer left as it was. Sounds stored as ADPCM must come out as
 * 16-bit PCM, others byte for byte.
 */
#include "presentation/SoundReader.h"

#include "format/ImaAdpcm.h"
#include "presentation/WaveImage.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

namespace lexvra {
namespace {

void PutBigEndian(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(uint8_t(v >> 24));
  out->push_back(uint8_t(v >> 16));
  out->push_back(uint8_t(v >> 8));
  out->push_back(uint8_t(v));
}

// A file image: the offset table, then the sound bytes 100, 101, ...
std::vector<uint8_t> Image(const std::vector<uint32_t>& offsets, std::size_t soundBytes) {
  std::vector<uint8_t> image;
  // The offsets go in as given, unchecked against soundBytes, so a case can claim a table or a
  // sound that the image does not hold.
  for (uint32_t o : offsets) PutBigEndian(&image, o);
  // Each value tells its position: after a 16-byte table, file byte 26 holds 110. Values wrap past
  // 255.
  for (std::size_t k = 0; k < soundBytes; ++k) image.push_back(uint8_t(100 + k));
  return image;
}

struct SoundCase {
  const char* name;
  std::vector<uint8_t> image;
  int64_t n;
  SoundReadStatus status;
  // Compared only when status is Ok; other cases leave it empty.
  std::vector<uint8_t> sound;
};

TEST(SoundReader, ExtractAndReadAgree) {
  // Three sounds after a 16-byte table: [16, 20), [20, 26), [26, 30).
  const std::vector<uint8_t> good = Image({16, 20, 26, 30}, 14);
  // A first offset of 16 means four offsets, hence three sounds, since each sound lies between two
  // neighbouring offsets. An index outside that claimed count is NoSuchSound. An index within it
  // whose offsets cannot be used is BadOffsets: 4000 claims 1000 offsets, so sound 2 is in range,
  // yet its offsets would lie past the 8 bytes present.
  const SoundCase cases[] = {
      {"sound 0 from the offsets at bytes 0 to 7",
       good,
       0,
       SoundReadStatus::Ok,
       {100, 101, 102, 103}},
      {"last sound", good, 2, SoundReadStatus::Ok, {110, 111, 112, 113}},
      {"one past the table", good, 3, SoundReadStatus::NoSuchSound, {}},
      {"far past the table", good, 1 << 30, SoundReadStatus::NoSuchSound, {}},
      {"negative", good, -1, SoundReadStatus::NoSuchSound, {}},
      {"out of order", Image({16, 26, 20, 30}, 14), 1, SoundReadStatus::BadOffsets, {}},
      {"empty sound", Image({16, 20, 20, 30}, 14), 1, SoundReadStatus::NoSuchSound, {}},
      {"end past the file", Image({16, 20, 26, 31}, 14), 2, SoundReadStatus::BadOffsets, {}},
      {"start inside the table", Image({16, 8, 26, 30}, 14), 1, SoundReadStatus::BadOffsets, {}},
      {"table longer than the file", Image({4000, 4004}, 0), 2, SoundReadStatus::BadOffsets, {}},
      {"file shorter than one offset", {0, 0}, 0, SoundReadStatus::NoSuchSound, {}},
      {"empty file", {}, 0, SoundReadStatus::NoSuchSound, {}},
      {"huge offsets", Image({8, 0xFFFFFFF0u}, 4), 0, SoundReadStatus::BadOffsets, {}},
      {"a table of a billion sounds in a 12-byte file",
       Image({0xFFFFFFFCu, 12}, 4),
       999999999,
       SoundReadStatus::BadOffsets,
       {}},
      {"a sound from past the end to further past it",
       Image({12, 0x7FFFFFF0u, 0x7FFFFFFFu}, 4),
       1,
       SoundReadStatus::BadOffsets,
       {}},
  };
  for (const SoundCase& c : cases) {
    // The 9 is a marker that occurs in no expected sound: success must replace it, not append to
    // it, and failure must leave it alone.
    std::vector<uint8_t> extracted = {9};
    EXPECT_EQ(ExtractSound(c.image.data(), c.image.size(), c.n, &extracted), c.status) << c.name;
    EXPECT_EQ(extracted, c.status == SoundReadStatus::Ok ? c.sound : std::vector<uint8_t>{9})
        << c.name;

    const test::TempFile file(c.image);
    std::vector<uint8_t> read = {9};
    EXPECT_EQ(ReadSound(file.Path(), c.n, &read), c.status) << c.name;
    EXPECT_EQ(read, c.status == SoundReadStatus::Ok ? c.sound : std::vector<uint8_t>{9}) << c.name;
  }
}

TEST(SoundReader, CountStaysInsideTheFile) {
  const struct {
    const char* name;
    std::vector<uint8_t> image;
    int64_t count;
  } cases[] = {
      {"three sounds", Image({16, 20, 26, 30}, 14), 3},
      {"a table that claims a billion sounds", Image({0xFFFFFFFCu, 12}, 4), 0},
      {"a table one offset longer than the file", Image({16, 20, 26}, 0), 0},
      {"a table of one offset", Image({4}, 4), 0},
      {"file shorter than one offset", {0, 0}, 0},
  };
  // A count needs the whole claimed table within the file, and is one less than its offsets: a
  // first offset of 4 leaves one offset and no sound.
  for (const auto& c : cases) {
    const test::TempFile file(c.image);
    EXPECT_EQ(SoundCount(file.Path()), c.count) << c.name;
  }
}

TEST(SoundReader, MissingFile) {
  std::vector<uint8_t> out;
  EXPECT_EQ(ReadSound("/nonexistent/lexvra.snd", 0, &out), SoundReadStatus::NoFile);
  // A missing file counts as 0, just like a damaged table; only the status of ReadSound tells them
  // apart.
  EXPECT_EQ(SoundCount("/nonexistent/lexvra.snd"), 0);
}

TEST(SoundReader, BufferIsSizedToTheSound) {
  // Longer than the 12,288 bytes a fixed buffer would hold.
  const std::vector<uint8_t> image = Image({8, 8 + 50000}, 50000);
  const test::TempFile file(image);
  std::vector<uint8_t> out;
  ASSERT_EQ(ReadSound(file.Path(), 0, &out), SoundReadStatus::Ok);
  EXPECT_EQ(out.size(), 50000u);
  // The last byte, 50099 modulo 256 or 179, shows that the tail was really read and not just
  // sized.
  EXPECT_EQ(out[49999], uint8_t(100 + 49999));
  EXPECT_EQ(SoundCount(file.Path()), 1);
}

void PutLittle(std::vector<uint8_t>* out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(uint8_t(v >> (8 * i)));
}

// A mono WAVE image: IMA ADPCM of samples in 64-byte blocks, or 8-bit PCM
// of as many bytes.
std::vector<uint8_t> Wave(bool adpcm, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> data;
  if (adpcm) {
    data = EncodeImaAdpcm(samples.data(), samples.size(), 64);
  } else {
    // Eight-bit WAVE samples are unsigned around 128, so 9000 becomes 35 + 128 = 163 and -9000
    // becomes 92.
    for (int16_t s : samples) data.push_back(uint8_t((s >> 8) + 128));
  }
  std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
  // The RIFF size counts what follows it: 4 for the WAVE tag, the format chunk with its 8-byte
  // header (plus 12 for the fact chunk in ADPCM), the data header and the data. It must change
  // with any chunk added below.
  PutLittle(&w, uint32_t(4 + (adpcm ? 28 + 12 : 24) + 8 + data.size()), 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLittle(&w, adpcm ? 20 : 16, 4);
  PutLittle(&w, adpcm ? kWaveFormatImaAdpcm : 1, 2);
  PutLittle(&w, 1, 2);
  PutLittle(&w, 22050, 4);
  // Bytes a second: 22050 samples of 4 bits take 11025.
  PutLittle(&w, adpcm ? 11025 : 22050, 4);
  PutLittle(&w, adpcm ? 64 : 1, 2);
  PutLittle(&w, adpcm ? 4 : 8, 2);
  if (adpcm) {
    // The size of the extra format field that follows, which makes the chunk 20 bytes instead of
    // 16.
    PutLittle(&w, 2, 2);
    PutLittle(&w, uint32_t(ImaSamplesPerBlock(64, 1)), 2);
    w.insert(w.end(), {'f', 'a', 'c', 't'});
    PutLittle(&w, 4, 4);
    PutLittle(&w, uint32_t(samples.size()), 4);
  }
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  PutLittle(&w, uint32_t(data.size()), 4);
  w.insert(w.end(), data.begin(), data.end());
  return w;
}

// The sound file of the images.
std::vector<uint8_t> SoundFile(const std::vector<std::vector<uint8_t>>& images) {
  std::vector<uint8_t> file;
  // One offset more than there are images, because the last one marks the end of the last sound.
  // Three images make a 16-byte table.
  uint32_t offset = uint32_t(4 * (images.size() + 1));
  for (const auto& image : images) {
    PutBigEndian(&file, offset);
    offset += uint32_t(image.size());
  }
  PutBigEndian(&file, offset);
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  return file;
}

TEST(SoundReader, CompactSoundsComeAsPlainPcm) {
  std::vector<int16_t> tone(500);
  // A square wave that changes sign every 20 samples, starting at -9000.
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(((i / 20) % 2 ? 1 : -1) * 9000);
  const std::vector<uint8_t> pcm = Wave(false, tone);
  std::vector<uint8_t> damaged = Wave(true, tone);
  // Byte 34 is the low byte of the bits-per-sample field: 12 bytes of RIFF header, 8 of chunk
  // header, then 14 of earlier format fields.
  damaged[34] = 8;  // 8 bits a sample: not an ADPCM image any more
  const std::vector<uint8_t> file = SoundFile({Wave(true, tone), pcm, damaged});
  const test::TempFile path(file);
  for (bool fromFile : {false, true}) {
    auto read = [&](int64_t n, std::vector<uint8_t>* out) {
      return fromFile ? ReadSound(path.Path(), n, out)
                      : ExtractSound(file.data(), file.size(), n, out);
    };
    std::vector<uint8_t> out;
    ASSERT_EQ(read(0, &out), SoundReadStatus::Ok) << fromFile;
    WavePcm info;
    ASSERT_TRUE(ReadWaveImage(out.data(), out.size(), &info)) << fromFile;
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.sampleRate, 22050);
    // Exactly the 500 samples at two bytes each, 1000 in all, with no padding from a last block.
    EXPECT_EQ(info.dataBytes, tone.size() * 2);
    // A PCM sound comes as the file holds it.
    ASSERT_EQ(read(1, &out), SoundReadStatus::Ok) << fromFile;
    EXPECT_EQ(out, pcm);
    // Puts the marker back, as the buffer still holds the PCM sound; a sound that fails to decode
    // must not touch it either.
    out = {9};
    EXPECT_EQ(read(2, &out), SoundReadStatus::BadSound) << fromFile;
    EXPECT_EQ(out, std::vector<uint8_t>{9});
  }
}

}  // namespace
}  // namespace lexvra

/*
 * Checks how a sound is cut out of a sound file by its number, and how damaged offset tables are
 * refused. Image builds a file from chosen offsets and numbered sound bytes. Tables of cases then
 * go through ExtractSound in memory, and through ReadSound and SoundCount by way of a temporary
 * file, so the memory and disk routes must agree on status and bytes.
 */
#include "presentation/SoundReader.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

namespace lexvra {
namespace {

// The most significant byte goes first, as in the offset table: 16 becomes 0, 0, 0, 16.
void PutBigEndian(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(uint8_t(v >> 24));
  out->push_back(uint8_t(v >> 16));
  out->push_back(uint8_t(v >> 8));
  out->push_back(uint8_t(v));
}

// A file image: the offset table, then the sound bytes 100, 101, ...
std::vector<uint8_t> Image(const std::vector<uint32_t>& offsets, std::size_t soundBytes) {
  std::vector<uint8_t> image;
  for (uint32_t o : offsets) PutBigEndian(&image, o);
  // The value wraps at 256, so the sound byte at k = 156 is 0.
  for (std::size_t k = 0; k < soundBytes; ++k) image.push_back(uint8_t(100 + k));
  return image;
}

struct SoundCase {
  const char* name;
  std::vector<uint8_t> image;
  int64_t n;
  SoundReadStatus status;
  std::vector<uint8_t> sound;
};

TEST(SoundReader, ExtractAndReadAgree) {
  // Three sounds after a 16-byte table: [16, 20), [20, 26), [26, 30).
  const std::vector<uint8_t> good = Image({16, 20, 26, 30}, 14);
  // Sound n runs from offset n up to offset n + 1, and the first offset is also the table's
  // length: 16 means four offsets, hence three sounds, and number 3 is NoSuchSound. A first offset
  // of 0xFFFFFFFC claims 1073741823 offsets, so number 999999999 lies within the claimed table and
  // the answer is BadOffsets instead.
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
    // The 9 shows what a call does to its output: a failure must leave it there, and a success
    // must replace it, not append to it.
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

// A table that does not fit in the file counts as no sounds, whatever it claims. A lone offset
// also gives 0, since a sound needs both a start and an end.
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
  for (const auto& c : cases) {
    const test::TempFile file(c.image);
    EXPECT_EQ(SoundCount(file.Path()), c.count) << c.name;
  }
}

TEST(SoundReader, MissingFile) {
  std::vector<uint8_t> out;
  EXPECT_EQ(ReadSound("/nonexistent/lexvra.snd", 0, &out), SoundReadStatus::NoFile);
  EXPECT_EQ(SoundCount("/nonexistent/lexvra.snd"), 0);
}

TEST(SoundReader, BufferIsSizedToTheSound) {
  // Longer than the 12,288 bytes a fixed buffer would hold.
  const std::vector<uint8_t> image = Image({8, 8 + 50000}, 50000);
  const test::TempFile file(image);
  std::vector<uint8_t> out;
  // A failed read must stop the test here, because out would still be empty when out[49999] is
  // indexed below.
  ASSERT_EQ(ReadSound(file.Path(), 0, &out), SoundReadStatus::Ok);
  EXPECT_EQ(out.size(), 50000u);
  EXPECT_EQ(out[49999], uint8_t(100 + 49999));
  EXPECT_EQ(SoundCount(file.Path()), 1);
}

}  // namespace
}  // namespace lexvra

// Block encoder: round trips of every kind of content through both our
// decoder and the plain reference decoder (so the streams keep to the
// format, not to our decoder), the size bound, the options, and how well
// it compresses text against deflate.
#include "engine/BlockCodec.h"
#include "tests/engine/ReferenceBlockDecoder.h"
#include "tools/compiler/BlockEncoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace lexvra {
namespace {

using Bytes = std::vector<uint8_t>;

// The standard fixes the output of mt19937, so a seed gives the same bytes on each platform. The
// cast keeps the low 8 bits of each number.
Bytes RandomBytes(std::size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& c : b) c = uint8_t(rng());
  return b;
}

// Dictionary-like text: entries in markup with skewed word frequencies,
// separated by NULs as in a decoded block.
Bytes EnglishText(std::size_t n, uint32_t seed) {
  // Order matters here: the skewed draw below favours the front of the list. The 49 in both
  // remainders is the number of words, so change them together.
  static const char* const kWords[] = {
      "the",    "of",       "a",          "to",        "in",       "or",      "and",
      "is",     "that",     "as",         "by",        "for",      "with",    "which",
      "an",     "be",       "from",       "any",       "one",      "used",    "kind",
      "person", "having",   "state",      "quality",   "act",      "plant",   "genus",
      "family", "small",    "large",      "water",     "form",     "make",    "part",
      "order",  "body",     "common",     "species",   "tree",     "leaves",  "flowers",
      "north",  "american", "especially", "something", "relating", "process", "condition"};
  std::mt19937 rng(seed);
  // Index 0 has a chance of 7%, and each later index 0.93 times that of the one before. The
  // average draw is about 13, and the remainder wraps draws of 49 and more back to the front.
  std::geometric_distribution<int> pick(0.07);
  std::string text;
  while (text.size() < n) {
    text += "{hw" + std::string(kWords[rng() % 49]) + "}{ps n}{sn1}";
    // Gives 5 to 18 words an entry, the last followed by a semicolon.
    for (int w = 0, words = 5 + int(rng() % 14); w < words; ++w) {
      text += kWords[pick(rng) % 49];
      text += w + 1 < words ? " " : "; ";
    }
    text.push_back('\0');
  }
  // Cuts the text to exactly n bytes, so the last entry may stop in the middle of a word or lack
  // its NUL.
  text.resize(n);
  return Bytes(text.begin(), text.end());
}

// Encodes, checks the size bound, and decodes with both decoders into
// exact-size buffers.
void ExpectRoundTrip(const Bytes& data, const EncoderOptions& options = {}) {
  const Bytes block = EncodeBlock(data.data(), data.size(), options);
  EXPECT_LE(block.size(), MaxEncodedBlockSize(data.size()));
  // What follows the header must be a whole number of 4-byte units. A failure here leaves only
  // this helper, and the calling test goes on.
  ASSERT_EQ((block.size() - kBlockHeaderSize) % 4, 0u);

  Bytes out(data.size());
  const int32_t n = DecodeBlock(block.data(), block.size(), out.data(), out.size());
  EXPECT_EQ(n, int32_t(data.size()));
  EXPECT_TRUE(out == data);

  Bytes reference;
  EXPECT_TRUE(testing::ReferenceBlockDecoder::Decode(block, data.size(), &reference));
  EXPECT_TRUE(reference == data);
}

TEST(EncodeBlock, RoundTripsEveryKindOfContent) {
  Bytes allValues(256);
  for (int i = 0; i < 256; ++i) allValues[i] = uint8_t(i);
  Bytes allValuesTwice = allValues;
  // The second half runs down where the first runs up, so no pair of adjacent bytes occurs twice
  // and there is nothing to match.
  allValuesTwice.insert(allValuesTwice.end(), allValues.rbegin(), allValues.rend());
  Bytes mostlyText = EnglishText(5000, 1);
  // Puts 13 bytes above 127 into the text, at 0, 401 and so on up to 4812, so that rare exceptions
  // interrupt long stretches of 7-bit characters.
  for (std::size_t i = 0; i < mostlyText.size(); i += 401) mostlyText[i] = 0xE9;
  Bytes textThenRandom = EnglishText(3000, 2);
  const Bytes random = RandomBytes(2000, 3);
  textThenRandom.insert(textThenRandom.end(), random.begin(), random.end());
  Bytes periodic;
  // The period is 5, but the "ab" at both ends of the pattern also repeats at distances 2 and 3,
  // so short near matches compete with the long one.
  for (int i = 0; i < 400; ++i) periodic.push_back(uint8_t("abcab"[i % 5]));

  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"one byte", {'a'}},
      {"one zero byte", {0}},
      {"two bytes", {'a', 'b'}},
      {"run of one byte", Bytes(5000, 'a')},
      {"zeros", Bytes(3000, 0)},
      {"every byte value", allValues},
      {"every byte value, then reversed", allValuesTwice},
      {"periodic", periodic},
      {"random, one raw run", RandomBytes(256, 4)},
      {"random", RandomBytes(1000, 5)},
      {"random, largest block", RandomBytes(65499, 6)},
      {"English text", EnglishText(20000, 7)},
      {"English text, largest block", EnglishText(65499, 8)},
      {"text with a few bytes outside 7 bits", mostlyText},
      {"text, then random", textThenRandom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRoundTrip(c.data);
  }
}

// Offsets of 65,536 and more only occur past the dictionary's block size,
// but the format has them and the encoder may be given such data.
TEST(EncodeBlock, RoundTripsOffsetsBeyond65535) {
  Bytes data = RandomBytes(66000, 9);
  // A separate copy is needed because inserting a vector's own range into itself is not allowed.
  // The repeat then lies 66,000 bytes after its source, and in random data no nearer long match is
  // to be expected.
  const Bytes again(data.begin(), data.begin() + 4000);
  data.insert(data.end(), again.begin(), again.end());
  ExpectRoundTrip(data);
}

TEST(EncodeBlock, EveryBaseWidthRoundTrips) {
  const Bytes text = EnglishText(30000, 10);
  // The widths include zero, the values around 8, 16 and 32, and the large value 63. The test
  // requires only that the block decodes, not that the encoder uses the width as given.
  for (unsigned width : {0u, 1u, 4u, 7u, 8u, 9u, 10u, 12u, 15u, 16u, 20u, 31u, 32u, 33u, 63u}) {
    SCOPED_TRACE(width);
    EncoderOptions options;
    options.baseWidth = width;
    ExpectRoundTrip(text, options);
  }
}

TEST(EncodeBlock, ChosenBaseWidthBeatsFixedOnes) {
  const Bytes text = EnglishText(60000, 11);
  // Encoded with the default options. The comparison below allows equality, since the choice may
  // fall on one of the fixed widths.
  const std::size_t chosen = EncodeBlock(text.data(), text.size()).size();
  for (unsigned width : {6u, 8u, 12u, 14u}) {
    EncoderOptions options;
    options.baseWidth = width;
    EXPECT_LE(chosen, EncodeBlock(text.data(), text.size(), options).size()) << width;
  }
}

// Nine combinations, from a search of depth 1 to one that accepts only very long matches early.
// These options may change the size of the block but not whether it decodes.
TEST(EncodeBlock, SearchOptionsKeepTheFormat) {
  const Bytes text = EnglishText(20000, 12);
  for (unsigned depth : {1u, 64u, 256u}) {
    for (unsigned nice : {8u, 32u, 1000u}) {
      SCOPED_TRACE(std::to_string(depth) + " " + std::to_string(nice));
      EncoderOptions options;
      options.chainDepth = depth;
      options.niceLength = nice;
      ExpectRoundTrip(text, options);
    }
  }
}

TEST(EncodeBlock, ChecksumIsOptional) {
  const Bytes text = EnglishText(100, 13);
  EncoderOptions options;
  const Bytes with = EncodeBlock(text.data(), text.size(), options);
  options.checksum = false;
  const Bytes without = EncodeBlock(text.data(), text.size(), options);
  // The checksum is stored low byte first at offsets 6 to 9: 78 56 34 12 in hexadecimal reads as
  // 0x12345678. The last byte is widened before its shift because moving a set top bit into the
  // sign of an int is not portable.
  EXPECT_EQ(testing::ReferenceBlockDecoder::Checksum(text.data(), text.size()),
            uint32_t(with[6] | with[7] << 8 | with[8] << 16 | uint32_t(with[9]) << 24));
  // Without a checksum the field stays in the header as zeros. The round trip after this shows
  // that both decoders accept such a block.
  EXPECT_EQ(Bytes(without.begin() + 6, without.begin() + 10), Bytes(4, 0));
  ExpectRoundTrip(text, options);
}

TEST(EncodeBlock, IncompressibleDataStaysWithinTheBound) {
  for (std::size_t n : {1u, 255u, 256u, 257u, 65344u, 65399u}) {
    const Bytes data = RandomBytes(n, uint32_t(n));
    const Bytes block = EncodeBlock(data.data(), data.size());
    EXPECT_LE(block.size(), MaxEncodedBlockSize(n)) << n;
  }
  // For 65,399 bytes the bound adds 63. The next two lines pin the edge: the bound for 65,344
  // bytes still fits a compressed block, and the one for 65,345 does not.
  EXPECT_EQ(MaxEncodedBlockSize(65399), 65462u);
  EXPECT_LE(MaxEncodedBlockSize(65344), kMaxCompressedBlock);
  EXPECT_GT(MaxEncodedBlockSize(65345), kMaxCompressedBlock);
}

// A file that cannot be opened gives an empty result, and a short one gives just the bytes read.
// The caller relies on this to skip missing sources.
Bytes ReadFile(const std::string& path, std::size_t from, std::size_t n) {
  Bytes data;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    data.resize(n);
    std::fseek(f, long(from), SEEK_SET);
    data.resize(std::fread(data.data(), 1, n, f));
    std::fclose(f);
  }
  return data;
}

std::size_t RawDeflate9(const Bytes& data) {
  z_stream z{};
  // The negative window size asks zlib for a raw stream without header or trailer, using the full
  // 32 KB window.
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  // With room for deflateBound bytes, a single call with Z_FINISH completes the stream, so no
  // output loop is needed.
  Bytes out(deflateBound(&z, uLong(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = uInt(data.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  const std::size_t size = z.total_out;
  deflateEnd(&z);
  return size;
}

// Dictionary text compresses nearly as well as with deflate at level 9
// (raw stream, without gzip's header) despite plain 7-bit literals: the
// parse must stay within 10% of it. The sample source is always at hand;
// WordNet's glosses are when the data packages are installed.
TEST(EncodeBlock, CompressesDictionaryTextNearlyAsWellAsDeflate) {
  const struct {
    std::string path;
    std::size_t from;
  } sources[] = {{std::string(LEXVRA_SOURCE_DIR) + "/sample/lexvra-sample.src", 0},
                 {"/usr/share/wordnet/data.noun", 1000000}};
  int measured = 0;
  for (const auto& source : sources) {
    const Bytes text = ReadFile(source.path, source.from, 60000);
    // Skips a source that is absent or too short for a meaningful ratio. The final check on
    // measured keeps the test from passing when nothing was compared.
    if (text.size() < 10000) continue;
    ++measured;
    const std::size_t ours = EncodeBlock(text.data(), text.size()).size();
    const std::size_t deflated = RawDeflate9(text);
    // If deflate needs 20,000 bytes, up to 22,000 are accepted.
    EXPECT_LE(double(ours), 1.10 * double(deflated))
        << source.path << ": " << ours << " against " << deflated;
  }
  EXPECT_GE(measured, 1);
}

}  // namespace
}  // namespace lexvra

/*
 * Builds dictionary images from sources made in memory and checks their bytes, their round trip
 * through the reader, and the errors for bad input. An image is a 32-byte header, then the regions
 * for entry text, headword keys and word-index records, then the attribute words with an optional
 * suggestion section behind them. LE32 and CheckRegion look at the raw layout, so that a mistake
 * shared by writer and reader does not go unseen. MakeSource supplies repeatable input, and small
 * block targets in the options force several blocks out of little data.
 */
#include "engine/BlockCodec.h"
#include "engine/DictionaryFile.h"
#include "engine/Suggestions.h"
#include "tools/compiler/DictReader.h"
#include "tools/compiler/DictWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

namespace lexvra {
namespace {

// Reads four bytes, lowest first. There is no bounds check, so at + 3 must lie inside the vector.
uint32_t LE32(const std::vector<uint8_t>& v, std::size_t at) {
  return uint32_t(v[at]) | (uint32_t(v[at + 1]) << 8) | (uint32_t(v[at + 2]) << 16) |
         (uint32_t(v[at + 3]) << 24);
}

// Entry i gets the key "w" plus i. Its text is filled with random words until it reaches
// textLength, which it can pass by up to six bytes.
DictSource MakeSource(int entries, int textLength, uint32_t seed) {
  std::mt19937 rng(seed);
  DictSource s;
  const char* words[] = {"run ", "fast ", "colour ", "{ci#1#", "}", "&hb", "the ", "quick "};
  for (int i = 0; i < entries; ++i) {
    std::string text = "{aaw" + std::to_string(i) + "}";
    while (int(text.size()) < textLength) text += words[rng() % 8];
    s.entries.push_back(text);
    s.keys.push_back("w" + std::to_string(i));
    // Only each third entry gets a record, starting with the first, so 300 entries give 100
    // records.
    if (i % 3 == 0) s.records.push_back("form" + std::to_string(i) + ":" + std::to_string(i));
  }
  return s;
}

// Checks the layout of one region and returns its directory's block count.
uint32_t CheckRegion(const std::vector<uint8_t>& image, std::size_t start, std::size_t size,
                     std::size_t items) {
  // A directory is a block count n followed by n + 1 pairs of 32-bit values: where a block starts
  // within the region, and how many items precede it. The extra pair closes the last block. With n
  // = 2 the directory takes 4 + 8 * 3 = 28 bytes, so the first block starts at 28.
  const uint32_t n = LE32(image, start);
  EXPECT_EQ(LE32(image, start + 4), 4 + 8 * (n + 1)) << "first block follows the directory";
  uint32_t previous = 0;
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t begin = LE32(image, start + 4 + 8 * k);
    // A block has no stored length: it ends where the next pair says the next one starts. For the
    // last block that is the closing pair.
    const uint32_t end = LE32(image, start + 4 + 8 * (k + 1));
    EXPECT_LE(end - begin, kMaxCompressedBlock);
    EXPECT_EQ(image[start + begin], 0x4A);
    EXPECT_EQ(image[start + begin + 1], 0x43);
    EXPECT_NE(LE32(image, start + begin + 6), 0u) << "every block carries its checksum";
    // The value in the following pair is the running total including this block. It must grow
    // strictly, so a block without items fails here.
    EXPECT_GT(LE32(image, start + 4 + 8 * k + 4), previous);
    previous = LE32(image, start + 4 + 8 * k + 4);
  }
  EXPECT_EQ(LE32(image, start + 4 + 8 * n), size) << "blocks end where the region ends";
  // The last running total must equal the number of items in the region. With no blocks there is
  // no total to read, and zero is expected.
  EXPECT_EQ(n ? previous : 0u, items);
  return n;
}

TEST(DictWriter, LaysOutHeaderRegionsAndDirectories) {
  DictSource s = MakeSource(300, 120, 1);
  DictWriterOptions o;
  // At 2000 bytes a block, the 36,000 or more bytes of text spread over well more than the ten
  // blocks required below.
  o.textBlockTarget = 2000;
  o.keyBlockTarget = 300;
  o.indexBlockTarget = 200;
  std::vector<uint8_t> image;
  const Status built = BuildDictionaryImage(s, o, &image);
  ASSERT_TRUE(built.ok()) << built.message();
  // The header holds the region sizes, not their positions, so a region's start is 32 plus the
  // sizes before it.
  const uint32_t s1 = LE32(image, 8), s2 = LE32(image, 12), s3 = LE32(image, 16),
                 s4 = LE32(image, 28);
  EXPECT_EQ(LE32(image, 0), 0u);
  EXPECT_EQ(LE32(image, kSuggestionField), kSuggestionMark);
  EXPECT_EQ(LE32(image, kWordOrderField), kWordOrderMark);
  EXPECT_EQ(LE32(image, kHeadwordOrderField), 0u) << "w10 sorts before w2";
  EXPECT_EQ(image.size(), 32u + s1 + s2 + s3 + s4);
  EXPECT_GT(s4, 4u * 300) << "the suggestion section follows the words of the entries";
  EXPECT_GT(CheckRegion(image, 32, s1, 300), 10u);
  EXPECT_GT(CheckRegion(image, 32 + s1, s2, 300), 3u);
  EXPECT_GT(CheckRegion(image, 32 + s1 + s2, s3, 100), 3u);
  // This source has no attributes, yet each entry still gets its 4-byte word, filled with zero.
  for (uint32_t i = 0; i < 4 * 300; ++i) ASSERT_EQ(image[32 + s1 + s2 + s3 + i], 0);

  DictSource back;
  ASSERT_TRUE(ReadDictionaryImage(image.data(), image.size(), &back).ok());
  EXPECT_EQ(back.entries, s.entries);
  EXPECT_EQ(back.keys, s.keys);
  // Entries and keys come back as given, but the writer sorts the records, so they are compared
  // with their sorted form.
  EXPECT_EQ(back.records, OrderedRecords(s.records));
}

// The word-index records go in the order of their keys folded with case and
// accents (punctuation kept), equal keys in the order given; the headword
// keys are never reordered, and carry their mark only when in order.
TEST(DictWriter, OrdersTheWordIndexAndMarksTheOrders) {
  DictSource s;
  // Already in order once case and accents are folded. By plain byte values "Banana" would come
  // before "apple".
  for (const char* key : {"apple", "Banana", "c&hbpe", "cherry"}) {
    s.keys.push_back(key);
    s.entries.push_back(std::string("{aa") + key + "}");
  }
  // "run" and "Run" fold to the same key and keep their given order. The hyphen counts here, and
  // sorts "ice-cream" before "icecream". A record without a colon is ordered by its whole text.
  s.records = {"run:0", "Run:1", "ice-cream:2", "Ice-Cream:3", "icecream:0", "&aabbe:1", "zed"};
  const std::vector<std::string> ordered = {"&aabbe:1", "ice-cream:2", "Ice-Cream:3", "icecream:0",
                                            "run:0",    "Run:1",       "zed"};
  EXPECT_EQ(OrderedRecords(s.records), ordered);
  EXPECT_TRUE(KeysInOrder(s.keys));
  EXPECT_FALSE(KeysInOrder({"b", "A"}));
  // Headwords compare differently from records: hyphen and space are ignored, so these three are
  // equal, and equal neighbours count as in order.
  EXPECT_TRUE(KeysInOrder({"ice-cream", "icecream", "Ice cream"})) << "punctuation dropped";

  for (bool order : {true, false}) {
    DictWriterOptions o;
    o.orderIndexes = order;
    std::vector<uint8_t> image;
    ASSERT_TRUE(BuildDictionaryImage(s, o, &image).ok());
    EXPECT_EQ(LE32(image, kWordOrderField), order ? kWordOrderMark : 0u);
    EXPECT_EQ(LE32(image, kHeadwordOrderField), order ? kHeadwordOrderMark : 0u);
    DictSource back;
    ASSERT_TRUE(ReadDictionaryImage(image.data(), image.size(), &back).ok());
    EXPECT_EQ(back.keys, s.keys);
    // With ordering off, the records keep the order of the source and both marks stay zero, so a
    // reader is not told of an order that was not established.
    EXPECT_EQ(back.records, order ? ordered : s.records);
  }
  // Keys and entries are paired by index, so the writer cannot sort keys that are out of order. It
  // leaves out the mark instead.
  std::swap(s.keys[0], s.keys[1]);
  std::vector<uint8_t> image;
  ASSERT_TRUE(BuildDictionaryImage(s, {}, &image).ok());
  EXPECT_EQ(LE32(image, kHeadwordOrderField), 0u);
}

// The section after the attribute words is what the engine builds from the
// file's own indexes, so that a reader of the file finds there what it
// would build; without it the file is as older writers made it.
TEST(DictWriter, StoresTheSuggestionSectionItsIndexesGive) {
  DictSource s = MakeSource(120, 60, 4);
  for (std::size_t i = 0; i < s.entries.size(); ++i)
    s.attributes.push_back(uint32_t(i % 200) << 24);
  DictWriterOptions with, without;
  // Both images need the same block target, otherwise their word indexes would differ in more than
  // the suggestion section.
  with.indexBlockTarget = without.indexBlockTarget = 300;
  without.suggestionSection = false;
  std::vector<uint8_t> image, plain;
  ASSERT_TRUE(BuildDictionaryImage(s, with, &image).ok());
  ASSERT_TRUE(BuildDictionaryImage(s, without, &plain).ok());
  EXPECT_EQ(LE32(plain, kSuggestionField), 0u);
  EXPECT_EQ(LE32(plain, 28), 4u * 120);

  // The same file, with the section appended to the attribute table.
  const uint32_t sectionSize = LE32(image, 28) - LE32(plain, 28);
  ASSERT_EQ(image.size(), plain.size() + sectionSize);
  std::vector<uint8_t> stripped(image.begin(), image.end() - sectionSize);
  // Clears the four bytes of the mark and puts back the smaller size. After that the shortened
  // image must match the plain one byte for byte.
  for (int i = 0; i < 4; ++i) {
    stripped[kSuggestionField + i] = 0;
    stripped[28 + i] = plain[28 + i];
  }
  EXPECT_EQ(stripped, plain);

  DictionaryFile dict;
  // Opens the bytes in memory as a file. The image without the section is used, so the section has
  // to be built from the indexes and cannot be read back.
  ASSERT_EQ(dict.OpenStream(fmemopen(plain.data(), plain.size(), "rb")), DictStatus::Ok);
  std::vector<uint8_t> built;
  ASSERT_EQ(BuildSuggestionSection(dict, &built), DictStatus::Ok);
  EXPECT_EQ(built, std::vector<uint8_t>(image.end() - sectionSize, image.end()));
}

TEST(DictWriter, EmptyDictionaryAndEmptyIndex) {
  DictSource s;
  std::vector<uint8_t> image;
  const Status built = BuildDictionaryImage(s, {}, &image);
  ASSERT_TRUE(built.ok()) << built.message();
  // An empty region still has its count, 4 bytes, and its closing pair, 8 bytes, which makes 12
  // for each of the three.
  EXPECT_EQ(image.size(), 32u + 3 * 12 + LE32(image, 28)) << "a suggestion section, empty";
  DictSource back;
  ASSERT_TRUE(ReadDictionaryImage(image.data(), image.size(), &back).ok());
  EXPECT_TRUE(back.entries.empty());
}

TEST(DictWriter, IncompressibleTextStillFitsTheBlockLimit) {
  std::mt19937 rng(3);
  DictSource s;
  for (int i = 0; i < 4; ++i) {
    std::string text;
    // Gives values from 1 to 255. Zero is left out because a NUL separates entries inside a
    // decoded block.
    for (int j = 0; j < 30000; ++j) text.push_back(char(1 + rng() % 255));
    s.entries.push_back(text);
    s.keys.push_back("k" + std::to_string(i));
  }
  std::vector<uint8_t> image;
  const Status built = BuildDictionaryImage(s, {}, &image);
  ASSERT_TRUE(built.ok()) << built.message();
  DictSource back;
  ASSERT_TRUE(ReadDictionaryImage(image.data(), image.size(), &back).ok());
  EXPECT_EQ(back.entries, s.entries);
}

TEST(DictReader, NamesTheCheckADamagedImageFails) {
  const DictSource s = MakeSource(20, 40, 5);
  std::vector<uint8_t> good;
  const Status built = BuildDictionaryImage(s, {}, &good);
  ASSERT_TRUE(built.ok()) << built.message();
  // The second region starts at 32 + s1, which is where the damage to the headword-key directory
  // goes.
  const std::size_t s1 = LE32(good, 8);
  auto put = [](std::vector<uint8_t>* v, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) (*v)[at + i] = uint8_t(value >> (8 * i));
  };
  struct Case {
    std::function<void(std::vector<uint8_t>*)> damage;
    std::string message;
  };
  // The offsets rely on the small source giving one text block. Its directory takes 4 + 8 * 2 = 20
  // bytes, so the block starts at 32 + 20, and the flipped bit lies 12 bytes into it. Offset 32 +
  // 4 is where block 0 starts, and 32 + 8 is its item count, changed from 20 to 21.
  const Case cases[] = {
      {[](std::vector<uint8_t>* v) { v->resize(20); }, "the file is shorter than its header"},
      {[](std::vector<uint8_t>* v) { v->push_back(0); }, "the file size does not match its header"},
      // A directory that claims more blocks than the format allows is
      // refused before anything of that size is read.
      {[&](std::vector<uint8_t>* v) { put(v, 32, 0x7FFFFFFF); },
       "the entry-text directory lists 2147483647 blocks; the format allows fewer than 2150"},
      {[&](std::vector<uint8_t>* v) { put(v, 32 + s1, 80); },
       "the headword-key directory lists 80 blocks; the format allows fewer than 80"},
      {[&](std::vector<uint8_t>* v) { put(v, 32 + 4, 0xFFFF0000u); },
       "block 0 of the entry-text region lies outside it"},
      {[&](std::vector<uint8_t>* v) { (*v)[32 + 20 + 12] ^= 0x40; },
       "block 0 of the entry-text region does not decode"},
      {[&](std::vector<uint8_t>* v) { put(v, 32 + 8, 21); },
       "block 0 of the entry-text region holds 20 items; its directory says 21"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = good;
    c.damage(&image);
    DictSource back;
    const Status status = ReadDictionaryImage(image.data(), image.size(), &back);
    EXPECT_EQ(status.code(), Status::Code::kCorrupt) << c.message;
    // Compares only the beginning, so a message may go on with further detail.
    EXPECT_EQ(status.message().compare(0, c.message.size(), c.message), 0) << status.message();
  }
}

TEST(DictWriter, RefusesSourcesThatBreakALimit) {
  struct Case {
    const char* what;
    DictSource source;
    DictWriterOptions options;
    Status::Code code;
    const char* message;
  };
  DictSource tooMany;
  // One entry more than the limit of 65,800, with as many keys so that the mismatch check does not
  // answer first.
  tooMany.entries.assign(65801, "x");
  tooMany.keys.assign(65801, "x");
  DictSource manyBlocks = MakeSource(200, 100, 2);
  DictWriterOptions tinyKeys;
  tinyKeys.keyBlockTarget = 1;  // one key a block: 200 blocks, limit 79
  DictSource longEntry;
  // One byte more than the longest entry text allowed.
  longEntry.entries.push_back(std::string(65399, 'a'));
  longEntry.keys.push_back("a");
  DictSource emptyKey;
  emptyKey.entries.push_back("text");
  emptyKey.keys.push_back("");
  DictSource mismatch;
  mismatch.entries.push_back("text");
  const Case cases[] = {
      {"entries", tooMany, {}, Status::Code::kLimit, "the format allows at most 65800"},
      {"key blocks", manyBlocks, tinyKeys, Status::Code::kLimit,
       "the headword-key region needs 200 blocks; the format allows at most 79"},
      {"entry length",
       longEntry,
       {},
       Status::Code::kLimit,
       "entry text 0 is 65399 bytes long; the limit is 65398 bytes"},
      {"empty key", emptyKey, {}, Status::Code::kInvalidInput, "headword key 0 is empty"},
      {"keys", mismatch, {}, Status::Code::kInvalidInput, "1 entries but 0 headword keys"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image;
    const Status built = BuildDictionaryImage(c.source, c.options, &image);
    EXPECT_EQ(built.code(), c.code) << c.what;
    EXPECT_NE(built.message().find(c.message), std::string::npos)
        << c.what << ": " << built.message();
  }
}

TEST(DictWriter, FullSizeDictionaryFitsTheBlockLimits) {
  // 65,800 entries averaging 600 bytes must fit fewer than 2150 text blocks.
  DictSource s;
  s.entries.reserve(65800);
  std::mt19937 rng(5);
  const char* words[] = {"run ", "quickly ", "colour ", "{ci#2#", "}", "&hb", "the ", "of "};
  std::string base;
  while (base.size() < 4000) base += words[rng() % 8];
  for (int i = 0; i < 65800; ++i) {
    // A start below 3000 plus at most 639 bytes stays inside the 4000 or more bytes of base, so
    // substr never returns a shortened text.
    std::size_t at = rng() % 3000;
    s.entries.push_back(base.substr(at, 560 + rng() % 80));
    s.keys.push_back("k" + std::to_string(i));
  }
  DictWriterOptions fast;
  // A shallow match search keeps the roughly 39 MB of text quick to encode. Blocks may come out
  // larger than with a deeper search, and the count must still fit.
  fast.chainDepth = 8;
  std::vector<uint8_t> image;
  const Status built = BuildDictionaryImage(s, fast, &image);
  ASSERT_TRUE(built.ok()) << built.message();
  EXPECT_LT(LE32(image, 32), 2150u);
}

}  // namespace
}  // namespace lexvra

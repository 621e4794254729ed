// Helpers of the engine tests: small dictionaries compiled in memory with the
// project's own writer, opened from memory, and hand-made images for the
// layouts the writer never produces.
#pragma once

#include "engine/DictionaryFile.h"
#include "format/Endian.h"
#include "tests/TestFiles.h"
#include "tools/compiler/BlockEncoder.h"
#include "tools/compiler/DictWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace lexvra {
namespace testing {

// An entry text with a headword element, as the dictionary writes them.
inline std::string Entry(const std::string& headword, const std::string& body = "") {
  return "{hw" + headword + "}" + body;
}

struct SourceBuilder {
  DictSource source;
  SourceBuilder& Add(const std::string& key, const std::string& text) {
    source.keys.push_back(key);
    source.entries.push_back(text);
    return *this;
  }
  // Key and entry from the same word.
  SourceBuilder& Word(const std::string& word, const std::string& body = " text") {
    return Add(word, Entry(word, body));
  }
  SourceBuilder& Record(const std::string& record) {
    source.records.push_back(record);
    return *this;
  }
};

struct BlockTargets {
  uint32_t text = 0;
  uint32_t keys = 0;
  uint32_t index = 0;
};

// With suggestions off, the file has no suggestion section: its attribute
// table ends the file, as in older files.
inline std::vector<uint8_t> BuildImage(const DictSource& source, BlockTargets targets = {},
                                       bool suggestions = true) {
  DictWriterOptions options;
  options.suggestionSection = suggestions;
  options.textBlockTarget = targets.text;
  options.keyBlockTarget = targets.keys;
  options.indexBlockTarget = targets.index;
  std::vector<uint8_t> image;
  if (const Status built = BuildDictionaryImage(source, options, &image); !built.ok())
    ADD_FAILURE() << built.message();
  return image;
}

// Opens the image from memory; it must outlive the dictionary's use of it.
inline DictResult OpenImage(DictionaryFile& dict, std::vector<uint8_t>& image) {
  std::FILE* f = fmemopen(image.data(), image.size(), "rb");
  return dict.OpenStream(f);
}

using test::TempFile;

inline uint32_t GetLE32(const std::vector<uint8_t>& v, std::size_t at) {
  return LoadLE32(v.data() + at);
}

inline void PutLE32(std::vector<uint8_t>* v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v->push_back(uint8_t(x >> (8 * i)));
}

inline void SetLE32(std::vector<uint8_t>* v, std::size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) (*v)[at + i] = uint8_t(x >> (8 * i));
}

enum class Region { Text = 0, Keys = 1, Words = 2 };

// File position of a region of an image.
inline std::size_t RegionStart(const std::vector<uint8_t>& image, Region region) {
  std::size_t at = 32;
  for (int r = 0; r < int(region); ++r) at += GetLE32(image, 8 + 4 * r);
  return at;
}

// File position and stored length of block k of a region.
inline std::pair<std::size_t, std::size_t> BlockSpan(const std::vector<uint8_t>& image,
                                                     Region region, uint32_t k) {
  const std::size_t start = RegionStart(image, region);
  const uint32_t offset = GetLE32(image, start + 4 + 8 * k);
  const uint32_t next = GetLE32(image, start + 4 + 8 * (k + 1));
  return {start + offset, next - offset};
}

inline uint32_t BlockCount(const std::vector<uint8_t>& image, Region region) {
  return GetLE32(image, RegionStart(image, region));
}

// Cumulative count of directory record k of a region.
inline uint32_t Cumulative(const std::vector<uint8_t>& image, Region region, uint32_t k) {
  return GetLE32(image, RegionStart(image, region) + 4 + 8 * k + 4);
}

// Breaks the checksum of block k: it then decodes to nothing.
inline void CorruptBlock(std::vector<uint8_t>* image, Region region, uint32_t k) {
  const auto span = BlockSpan(*image, region, k);
  (*image)[span.first + 6] ^= 0x5A;  // first checksum byte
}

// One compressed block holding the given bytes.
inline std::vector<uint8_t> Compress(const std::string& bytes) {
  return EncodeBlock(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The items NUL-terminated one after another, compressed as one block.
inline std::vector<uint8_t> CompressItems(const std::vector<std::string>& items) {
  std::string plain;
  for (const std::string& item : items) {
    plain += item;
    plain.push_back('\0');
  }
  return Compress(plain);
}

struct RawBlock {
  std::vector<uint8_t> bytes;  // stored block
  uint32_t cumulative;         // items in this block and all before it
};

// A region: N, N + 1 directory records, the blocks back to back.
inline std::vector<uint8_t> RegionBytes(const std::vector<RawBlock>& blocks) {
  std::vector<uint8_t> out;
  const uint32_t n = uint32_t(blocks.size());
  PutLE32(&out, n);
  uint32_t offset = 4 + 8 * (n + 1);
  uint32_t last = 0;
  for (const RawBlock& b : blocks) {
    PutLE32(&out, offset);
    PutLE32(&out, b.cumulative);
    offset += uint32_t(b.bytes.size());
    last = b.cumulative;
  }
  PutLE32(&out, offset);
  PutLE32(&out, last);
  for (const RawBlock& b : blocks) out.insert(out.end(), b.bytes.begin(), b.bytes.end());
  return out;
}

// N empty blocks whose cumulative counts all equal `items`.
inline std::vector<uint8_t> EmptyBlocksRegion(uint32_t n, uint32_t items = 0) {
  std::vector<RawBlock> blocks(n, RawBlock{{}, items});
  return RegionBytes(blocks);
}

// Header, the three regions and an attribute table of the given size.
inline std::vector<uint8_t> AssembleImage(const std::vector<uint8_t>& text,
                                          const std::vector<uint8_t>& keys,
                                          const std::vector<uint8_t>& words,
                                          uint32_t attributeBytes = 0) {
  // The room for the whole image at once: inserts that grow a vector of 32
  // bytes make GCC 12 at -O3 see a copy past its end that never happens.
  std::vector<uint8_t> image;
  image.reserve(32 + text.size() + keys.size() + words.size() + attributeBytes);
  image.resize(32, 0);
  SetLE32(&image, 8, uint32_t(text.size()));
  SetLE32(&image, 12, uint32_t(keys.size()));
  SetLE32(&image, 16, uint32_t(words.size()));
  SetLE32(&image, 28, attributeBytes);
  image.insert(image.end(), text.begin(), text.end());
  image.insert(image.end(), keys.begin(), keys.end());
  image.insert(image.end(), words.begin(), words.end());
  image.resize(image.size() + attributeBytes, 0);
  return image;
}

inline std::string FullText(DictionaryFile& dict, int32_t entry, DictResult* status = nullptr) {
  static char buffer[kEntryTextSize];
  uint16_t length = 0;
  const DictResult s = dict.GetEntryText(buffer, entry, EntryForm::Full, &length);
  if (status) *status = s;
  return s == DictStatus::Ok ? std::string(buffer, length) : std::string();
}

inline std::string Headword(DictionaryFile& dict, int32_t entry) {
  static char buffer[kEntryTextSize];
  uint16_t length = 0;
  if (dict.GetEntryText(buffer, entry, EntryForm::Headword, &length) != DictStatus::Ok)
    return "<error>";
  return buffer;
}

// Seeded choices for the model tests.
class Random {
 public:
  explicit Random(uint32_t seed) : m_rng(seed) {}
  int Below(int n) { return int(m_rng() % uint32_t(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <std::size_t N>
  std::string Units(const char* const (&units)[N], int minCount, int maxCount) {
    std::string s;
    for (int n = minCount + Below(maxCount - minCount + 1); n > 0; --n) s += units[Below(int(N))];
    return s;
  }

 private:
  std::mt19937 m_rng;
};

// The members of the live match set, in entry order.
inline std::vector<int32_t> Members(const DictionaryFile& dict) {
  std::vector<int32_t> members;
  for (int32_t n = 0; n < dict.MatchSetBytes() * 8; ++n)
    if (dict.IsMatch(n)) members.push_back(n);
  return members;
}

}  // namespace testing
}  // namespace lexvra

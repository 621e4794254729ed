// Dictionary writer. Items are packed greedily into blocks of at most the
// region's target decoded size; a block whose compressed form would exceed
// the format's stored-block limit is split in two and both halves are tried
// again, so incompressible text still fits.
#include "tools/compiler/DictWriter.h"

#include "engine/BlockCodec.h"
#include "engine/DictionaryFile.h"
#include "engine/SearchKey.h"
#include "engine/Suggestions.h"
#include "format/Endian.h"
#include "tools/common/OutputFile.h"
#include "tools/common/Processors.h"
#include "tools/compiler/BlockEncoder.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <numeric>
#include <thread>

namespace lexvra {
namespace {

constexpr uint32_t kMaxEntryCount = 65800;
// Decoded block sizes the packer aims at. Large blocks compress best; entry
// access decodes one block per fetch, which stays well below a millisecond.
// A lookup in an ordered index decodes a few whole blocks of it
// (engine/IndexRange.h), so the indexes take smaller blocks: 16 KB and 24 KB
// lose 0.2% of the default dictionary's size and make a lookup of a word
// found through the word index about 0.5 ms quicker than 60 KB blocks.
constexpr uint32_t kTextTarget = 60000;
constexpr uint32_t kKeyTarget = 16000;
constexpr uint32_t kIndexTarget = 24000;
constexpr uint32_t kLargestTarget = 60000;

struct Region {
  const char* name;  // for messages
  const char* itemName;
  uint32_t maxBlocks;  // N must be below this
  uint32_t target;     // the caller's, or 0
  uint32_t preferred;  // without the caller's: grown to leave a quarter of the blocks spare
};

struct PackedBlock {
  std::vector<uint8_t> compressed;
  uint32_t items = 0;
};

void PutLE32(std::vector<uint8_t>* v, uint32_t x) {
  v->resize(v->size() + 4);
  StoreLE32(v->data() + v->size() - 4, x);
}

// Compresses items [first, last) as one block, splitting it when the stored
// form is too long. Appends the resulting blocks.
bool PackRange(const std::vector<std::string>& items, std::size_t first, std::size_t last,
               const DictWriterOptions& options, std::vector<PackedBlock>* blocks,
               std::string* error, const Region& region) {
  std::vector<uint8_t> plain;
  for (std::size_t i = first; i < last; ++i) {
    plain.insert(plain.end(), items[i].begin(), items[i].end());
    plain.push_back(0);
  }
  EncoderOptions eo;
  eo.checksum = options.checksums;
  if (options.chainDepth) eo.chainDepth = options.chainDepth;
  std::vector<uint8_t> block = EncodeBlock(plain.data(), plain.size(), eo);
  if (block.size() <= kMaxCompressedBlock) {
    blocks->push_back({std::move(block), uint32_t(last - first)});
    return true;
  }
  if (last - first == 1) {
    *error = std::string("a ") + region.itemName + " compresses to " +
             std::to_string(block.size()) + " bytes, more than the block limit of " +
             std::to_string(kMaxCompressedBlock);
    return false;
  }
  std::size_t mid = first + (last - first) / 2;
  return PackRange(items, first, mid, options, blocks, error, region) &&
         PackRange(items, mid, last, options, blocks, error, region);
}

// The items packed into blocks of at most target decoded bytes each.
bool PackBlocks(const std::vector<std::string>& items, const Region& region, uint32_t target,
                const DictWriterOptions& options, std::vector<PackedBlock>* packed,
                std::string* error) {
  // Greedy ranges of items up to the target size.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::size_t first = 0;
  while (first < items.size()) {
    std::size_t size = 0, last = first;
    while (last < items.size()) {
      std::size_t itemSize = items[last].size() + 1;
      if (itemSize > kMaxDecodedBlock) {
        *error = std::string(region.itemName) + " " + std::to_string(last) + " is " +
                 std::to_string(items[last].size()) + " bytes long; the limit is " +
                 std::to_string(kMaxDecodedBlock - 1) + " bytes";
        return false;
      }
      if (last > first && size + itemSize > target) break;
      size += itemSize;
      ++last;
    }
    ranges.emplace_back(first, last);
    first = last;
  }

  // Compressing dominates the build; the ranges are independent, so the
  // threads take them in turn and the results are joined in order, which
  // keeps the file the same whatever the number of threads.
  struct Result {
    std::vector<PackedBlock> blocks;
    std::string error;
    bool ok = true;
  };
  std::vector<Result> results(ranges.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < ranges.size();) {
      Result& r = results[i];
      r.ok =
          PackRange(items, ranges[i].first, ranges[i].second, options, &r.blocks, &r.error, region);
    }
  };
  // One thread per processor the build may use (a build limited to two
  // processors gains nothing from more).
  const unsigned threads = unsigned(UsableProcessors());
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads && t < ranges.size(); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  std::vector<PackedBlock>& blocks = *packed;
  blocks.clear();
  for (Result& r : results) {
    if (!r.ok) {
      *error = r.error;
      return false;
    }
    for (PackedBlock& b : r.blocks) blocks.push_back(std::move(b));
  }
  return true;
}

bool PackRegion(const std::vector<std::string>& items, const Region& region,
                const DictWriterOptions& options, std::vector<uint8_t>* out, std::string* error) {
  uint32_t target = region.target;
  if (!target) {
    // Blocks no smaller than the region needs to leave a quarter of its
    // blocks spare.
    uint64_t total = 0;
    for (const std::string& item : items) total += item.size() + 1;
    const uint64_t spare = (uint64_t(region.maxBlocks) - 1) * 3 / 4;
    target = uint32_t(std::min<uint64_t>(
        kLargestTarget, std::max<uint64_t>(region.preferred, (total + spare - 1) / spare)));
  }
  std::vector<PackedBlock> blocks;
  if (!PackBlocks(items, region, target, options, &blocks, error)) return false;
  if (blocks.size() >= region.maxBlocks && !region.target && target < kLargestTarget &&
      !PackBlocks(items, region, kLargestTarget, options, &blocks, error))
    return false;
  if (blocks.size() >= region.maxBlocks) {
    *error = std::string("the ") + region.name + " region needs " + std::to_string(blocks.size()) +
             " blocks; the format allows at most " + std::to_string(region.maxBlocks - 1);
    return false;
  }

  // Directory: N, then N + 1 records of (offset from region start, items so far).
  const uint32_t n = uint32_t(blocks.size());
  PutLE32(out, n);
  uint32_t offset = 4 + 8 * (n + 1);
  uint32_t cumulative = 0;
  for (const PackedBlock& b : blocks) {
    cumulative += b.items;
    PutLE32(out, offset);
    PutLE32(out, cumulative);
    offset += uint32_t(b.compressed.size());
  }
  PutLE32(out, offset);
  PutLE32(out, cumulative);
  for (const PackedBlock& b : blocks)
    out->insert(out->end(), b.compressed.begin(), b.compressed.end());
  return true;
}

// Items are NUL-terminated in their blocks, so a NUL inside one would split
// it. The index scans skip runs of NULs between records, so an empty key or
// record would vanish and shift the numbers of the keys after it.
bool HasBadItem(const std::vector<std::string>& items, const char* what, bool emptyAllowed,
                std::string* error) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].find('\0') != std::string::npos) {
      *error = std::string(what) + " " + std::to_string(i) + " contains a NUL byte";
      return true;
    }
    if (!emptyAllowed && items[i].empty()) {
      *error = std::string(what) + " " + std::to_string(i) + " is empty";
      return true;
    }
  }
  return false;
}

// The order keys of the items, one string each.
std::vector<std::string> OrderKeys(const std::vector<std::string>& items, IndexKind index) {
  std::vector<std::string> keys(items.size());
  char key[kKeyBufferSize];
  for (std::size_t i = 0; i < items.size(); ++i) {
    (void)MakeOrderKey(items[i].c_str(), index, key);
    keys[i] = key;
  }
  return keys;
}

// The suggestion section of the image, built by the engine from the image
// itself, so that it holds what a reader of the file would build from it;
// appended to the attribute table.
Status AppendSuggestionSection(std::vector<uint8_t>* image) {
  std::vector<uint8_t> section;
  {
    DictionaryFile dict;
    DictResult built = dict.OpenStream(fmemopen(image->data(), image->size(), "rb"));
    if (built.ok()) built = BuildSuggestionSection(dict, &section);
    if (!built.ok())
      return Status::Limit(std::string("the suggestion section cannot be built: ") +
                           built.message());
  }
  const uint64_t attributes = LoadLE32(image->data() + 28) + uint64_t(section.size());
  if (image->size() + section.size() > 0xFFFFFFFFull)
    return Status::Limit("the dictionary would exceed 4 GB");
  image->insert(image->end(), section.begin(), section.end());
  StoreLE32(image->data() + 28, uint32_t(attributes));
  StoreLE32(image->data() + kSuggestionField, kSuggestionMark);
  return Status::Ok();
}

}  // namespace

std::vector<std::string> OrderedRecords(const std::vector<std::string>& records) {
  const std::vector<std::string> keys = OrderKeys(records, IndexKind::Words);
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), std::size_t(0));
  // Keys compare as unsigned bytes, as the engine compares them.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::string> out;
  out.reserve(records.size());
  for (std::size_t i : order) out.push_back(records[i]);
  return out;
}

bool KeysInOrder(const std::vector<std::string>& keys) {
  const std::vector<std::string> folded = OrderKeys(keys, IndexKind::Headwords);
  return std::is_sorted(folded.begin(), folded.end());
}

Status BuildDictionaryImage(const DictSource& source, const DictWriterOptions& options,
                            std::vector<uint8_t>* image) {
  if (source.entries.size() > kMaxEntryCount)
    return Status::Limit("the source has " + std::to_string(source.entries.size()) +
                         " entries; the format allows at most " + std::to_string(kMaxEntryCount));
  if (source.keys.size() != source.entries.size())
    return Status::InvalidInput("the source has " + std::to_string(source.entries.size()) +
                                " entries but " + std::to_string(source.keys.size()) +
                                " headword keys");
  if (source.attributes.size() > source.entries.size())
    return Status::InvalidInput("the source has " + std::to_string(source.attributes.size()) +
                                " attribute words for " + std::to_string(source.entries.size()) +
                                " entries");
  std::string error;
  if (HasBadItem(source.entries, "entry", true, &error) ||
      HasBadItem(source.keys, "headword key", false, &error) ||
      HasBadItem(source.records, "word-index record", false, &error))
    return Status::InvalidInput(error);

  const std::vector<std::string> records =
      options.orderIndexes ? OrderedRecords(source.records) : source.records;
  std::vector<uint8_t> text, keys, index;
  if (!PackRegion(source.entries,
                  {"entry-text", "entry text", 2150, options.textBlockTarget, kTextTarget}, options,
                  &text, &error) ||
      !PackRegion(source.keys,
                  {"headword-key", "headword key", 80, options.keyBlockTarget, kKeyTarget}, options,
                  &keys, &error) ||
      !PackRegion(records,
                  {"word-index", "word-index record", 330, options.indexBlockTarget, kIndexTarget},
                  options, &index, &error))
    return Status::Limit(error);

  const uint64_t attributes = 4ull * source.entries.size();
  const uint64_t total = 32 + text.size() + keys.size() + index.size() + attributes;
  if (total > 0xFFFFFFFFull) return Status::Limit("the dictionary would exceed 4 GB");
  image->clear();
  image->reserve(std::size_t(total));
  image->resize(32, 0);  // field 0 stays 0, and 4, 20 and 24 without their marks
  if (options.orderIndexes) {
    StoreLE32(image->data() + kWordOrderField, kWordOrderMark);
    if (KeysInOrder(source.keys))
      StoreLE32(image->data() + kHeadwordOrderField, kHeadwordOrderMark);
  }
  StoreLE32(image->data() + 8, uint32_t(text.size()));
  StoreLE32(image->data() + 12, uint32_t(keys.size()));
  StoreLE32(image->data() + 16, uint32_t(index.size()));
  StoreLE32(image->data() + 28, uint32_t(attributes));
  image->insert(image->end(), text.begin(), text.end());
  image->insert(image->end(), keys.begin(), keys.end());
  image->insert(image->end(), index.begin(), index.end());
  image->resize(std::size_t(total), 0);
  uint8_t* table = image->data() + (total - attributes);
  for (std::size_t i = 0; i < source.attributes.size(); ++i) {
    const uint32_t w = source.attributes[i];
    table[4 * i] = uint8_t(w);
    table[4 * i + 1] = uint8_t(w >> 8);
    table[4 * i + 2] = uint8_t(w >> 16);
    table[4 * i + 3] = uint8_t(w >> 24);
  }
  if (options.suggestionSection) return AppendSuggestionSection(image);
  return Status::Ok();
}

Status WriteDictionaryFile(const DictSource& source, const DictWriterOptions& options,
                           const std::string& path) {
  std::vector<uint8_t> image;
  if (Status built = BuildDictionaryImage(source, options, &image); !built.ok()) return built;
  return WriteOutputFile(path, image.data(), image.size());
}

}  // namespace lexvra

#include "DictReader.h"

#include "engine/BlockCodec.h"
#include "format/Endian.h"
#include "format/FileLayout.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace lexvra {
namespace {

bool ReadRegion(const uint8_t* region, std::size_t size, bool entries,
                std::vector<std::string>* items, std::string* error, const char* name) {
  if (size < kBlockCountSize) {
    *error = std::string("the ") + name + " region is too short for its directory";
    return false;
  }
  const uint32_t n = DecodeBlockCount(region);
  if (n > (size - kBlockCountSize) / kDirectoryRecordSize || DirectorySize(n) > size) {
    *error = std::string("the ") + name + " directory runs past its region";
    return false;
  }
  std::vector<uint8_t> decoded(kDecodedBufferSize);
  const uint8_t* const records = region + kBlockCountSize;
  for (uint32_t k = 0; k < n; ++k) {
    const DirectoryRecord record = DecodeDirectoryRecord(records, k);
    const uint32_t begin = record.offset, end = DecodeDirectoryRecord(records, k + 1).offset;
    if (begin > end || end > size || end - begin > kMaxCompressedBlock) {
      *error = std::string("block ") + std::to_string(k) + " of the " + name +
               " region lies outside it";
      return false;
    }
    const int32_t length =
        DecodeBlock(region + begin, end - begin, decoded.data(), kDecodedBufferSize - 1);
    const uint32_t expected =
        record.cumulative - (k ? DecodeDirectoryRecord(records, k - 1).cumulative : 0);
    std::size_t i = 0, count = 0;
    while (i < std::size_t(length)) {
      std::size_t j = i;
      while (j < std::size_t(length) && decoded[j] != 0) ++j;
      if (entries || j > i) {
        items->emplace_back(reinterpret_cast<const char*>(decoded.data() + i), j - i);
        ++count;
      }
      i = j + 1;
    }
    if (count != expected) {
      *error = std::string("block ") + std::to_string(k) + " of the " + name + " region holds " +
               std::to_string(count) + " items; its directory says " + std::to_string(expected);
      return false;
    }
  }
  return true;
}

} // namespace

bool ReadDictionaryImage(const uint8_t* image, std::size_t size, DictSource* out,
                         std::string* error) {
  *out = DictSource();
  if (size < kFileHeaderSize) {
    *error = "the file is shorter than its header";
    return false;
  }
  const FileHeader header = DecodeFileHeader(image);
  if (header.FileSize() != size) {
    *error = "the file size does not match its header";
    return false;
  }
  auto region = [&](FileRegion r) { return image + header.Start(r); };
  if (!ReadRegion(region(FileRegion::Text), header.Size(FileRegion::Text), true, &out->entries,
                  error, "entry-text") ||
      !ReadRegion(region(FileRegion::Keys), header.Size(FileRegion::Keys), false, &out->keys,
                  error, "headword-key") ||
      !ReadRegion(region(FileRegion::Words), header.Size(FileRegion::Words), false,
                  &out->records, error, "word-index"))
    return false;
  // Attribute words: one per entry; a short table reads as 0, and a table of
  // zeros is left out of the source.
  const uint8_t* table = region(FileRegion::Attributes);
  const std::size_t words =
      std::min<std::size_t>(std::size_t(header.Size(FileRegion::Attributes) / 4),
                            out->entries.size());
  bool any = false;
  for (std::size_t i = 0; i < words && !any; ++i) any = LoadLE32(table + 4 * i) != 0;
  if (any) {
    out->attributes.assign(out->entries.size(), 0);
    for (std::size_t i = 0; i < words; ++i) out->attributes[i] = LoadLE32(table + 4 * i);
  }
  return true;
}

bool ReadDictionaryFile(const std::string& path, DictSource* out, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = "cannot open '" + path + "'";
    return false;
  }
  std::vector<uint8_t> image;
  uint8_t buf[1 << 16];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) image.insert(image.end(), buf, buf + n);
  const bool readError = std::ferror(f);
  std::fclose(f);
  if (readError) {
    *error = "cannot read '" + path + "'";
    return false;
  }
  return ReadDictionaryImage(image.data(), image.size(), out, error);
}

} // namespace lexvra

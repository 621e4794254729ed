#include "DictReader.h"

#include "BlockCodec.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace lexvra {
namespace {

uint32_t LE32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool ReadRegion(const uint8_t* region, std::size_t size, bool entries,
                std::vector<std::string>* items, std::string* error, const char* name) {
  if (size < 4) {
    *error = std::string("the ") + name + " region is too short for its directory";
    return false;
  }
  const uint32_t n = LE32(region);
  if (n > (size - 4) / 8 || 4 + 8 * (std::size_t(n) + 1) > size) {
    *error = std::string("the ") + name + " directory runs past its region";
    return false;
  }
  std::vector<uint8_t> decoded(kDecodedBufferSize);
  for (uint32_t k = 0; k < n; ++k) {
    const uint8_t* rec = region + 4 + 8 * k;
    const uint32_t begin = LE32(rec), end = LE32(rec + 8);
    if (begin > end || end > size || end - begin > kMaxCompressedBlock) {
      *error = std::string("block ") + std::to_string(k) + " of the " + name +
               " region lies outside it";
      return false;
    }
    const int32_t length =
        DecodeBlock(region + begin, end - begin, decoded.data(), kDecodedBufferSize - 1);
    const uint32_t expected = LE32(rec + 4) - (k ? LE32(rec - 4) : 0);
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
  if (size < 32) {
    *error = "the file is shorter than its header";
    return false;
  }
  const uint64_t s1 = LE32(image + 8), s2 = LE32(image + 12), s3 = LE32(image + 16),
                 s4 = LE32(image + 28);
  if (32 + s1 + s2 + s3 + s4 != size) {
    *error = "the file size does not match its header";
    return false;
  }
  const uint8_t* text = image + 32;
  if (!ReadRegion(text, s1, true, &out->entries, error, "entry-text") ||
      !ReadRegion(text + s1, s2, false, &out->keys, error, "headword-key") ||
      !ReadRegion(text + s1 + s2, s3, false, &out->records, error, "word-index"))
    return false;
  const uint8_t* table = text + s1 + s2 + s3;
  const std::size_t words = std::min<std::size_t>(std::size_t(s4 / 4), out->entries.size());
  bool any = false;
  for (std::size_t i = 0; i < words && !any; ++i) any = LE32(table + 4 * i) != 0;
  if (any) {
    out->attributes.assign(out->entries.size(), 0);
    for (std::size_t i = 0; i < words; ++i) out->attributes[i] = LE32(table + 4 * i);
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

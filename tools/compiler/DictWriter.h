// Writes dictionary files: packs entry texts, headword keys and word-index
// records into compressed blocks within every limit of the format and lays
// out the header, the three regions with their directories and the
// attribute table (docs/file-format.md).
#pragma once

#include "format/Status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

// The three item lists of a dictionary, as bytes (Windows-1252 text without
// NULs). keys[i] is the headword key of entries[i].
struct DictSource {
  std::vector<std::string> entries;
  std::vector<std::string> keys;
  std::vector<std::string> records;  // word-index records "form:n,n,n"
  // attributes[i] is the attribute word of entries[i] (bit 0: the entry may
  // be shown at start-up). Entries past its end have the word 0; it may not
  // be longer than entries.
  std::vector<uint32_t> attributes;
};

struct DictWriterOptions {
  // Largest decoded block the packer aims at for each region (0: choose).
  // Tests set small values to get many blocks from a few items.
  uint32_t textBlockTarget = 0;
  uint32_t keyBlockTarget = 0;
  uint32_t indexBlockTarget = 0;
  bool checksums = true;
  // Hash-chain depth of the block encoder (0: its default). Tests that only
  // need valid blocks fast set a small depth.
  unsigned chainDepth = 0;
};

// Lays out the whole file in memory. On failure the status names the limit
// that was broken (kLimit) or the item that breaks the format
// (kInvalidInput).
Status BuildDictionaryImage(const DictSource& source, const DictWriterOptions& options,
                            std::vector<uint8_t>* image);

// BuildDictionaryImage, then writes the file as OutputFile does (atomically
// over a regular file, through to a device).
Status WriteDictionaryFile(const DictSource& source, const DictWriterOptions& options,
                           const std::string& path);

}  // namespace lexvra

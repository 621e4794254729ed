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
  // Largest decoded block the packer aims at for each region (0: choose:
  // 60 KB of entry text, 16 KB of headword keys, 24 KB of the word index,
  // more when a region would otherwise need more than three quarters of the
  // blocks the format allows it).
  // Tests set small values to get many blocks from a few items.
  uint32_t textBlockTarget = 0;
  uint32_t keyBlockTarget = 0;
  uint32_t indexBlockTarget = 0;
  bool checksums = true;
  // Hash-chain depth of the block encoder (0: its default). Tests that only
  // need valid blocks fast set a small depth.
  unsigned chainDepth = 0;
  // The word-index records go into the file in the order of their order
  // keys (MakeOrderKey; the given order among equal keys), and the header
  // carries the word-index order mark; the headword-key order mark is set
  // when the keys are in that order already (entries keep their order). Off:
  // the records as given and no marks, as files made before the marks.
  bool orderIndexes = true;
  // The attribute table goes on with the suggestion section: the
  // candidates of the spelling suggestions as the engine builds them from
  // the file's indexes (BuildSuggestionSection, engine/Suggestions.h), so
  // that a program reads them instead of building them; the header carries
  // the suggestion mark. Off: no section and no mark, as older files.
  bool suggestionSection = true;
};

// The word-index records in the order the writer stores them.
std::vector<std::string> OrderedRecords(const std::vector<std::string>& records);
// Whether the headword keys are in order for the headword-key order mark.
bool KeysInOrder(const std::vector<std::string>& keys);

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

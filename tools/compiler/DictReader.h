// Reads every item of a dictionary file back into a DictSource: the entry
// texts, the headword keys and the word-index records, as the writer packed
// them. Used to dump a dictionary as source and to check the writer.
#pragma once

#include "DictWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexvra {

// Only looks at [image, image + size). On failure returns false and sets
// *error. The attribute words are read when any of them is not 0 (one per
// entry; entries beyond a short table get 0); otherwise attributes stays
// empty. Extra NULs between headword keys or word-index records are
// skipped, as the index scans skip them; each NUL of an entry-text block
// ends one entry.
bool ReadDictionaryImage(const uint8_t* image, std::size_t size, DictSource* out,
                         std::string* error);

bool ReadDictionaryFile(const std::string& path, DictSource* out, std::string* error);

} // namespace lexvra

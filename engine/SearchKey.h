// Search keys and patterns: folding headword keys and word-index records
// under the caller's options, the typed-text fold, and the whole-key glob.
#pragma once

#include "DictionaryFile.h"

#include <cstddef>

namespace lexvra {

// Folds one record (up to terminator or NUL) into a NUL-terminated key in
// out (kKeyBufferSize bytes). limit is always kSearchKeyLimit. Returns 0, or
// 2 when the key was cut at the limit.
int MakeSearchKey(const char* record, char* out, int limit, bool foldCase, bool foldAccents,
                  bool dropPunct, char terminator);

// Whole-key match with "*" and "?", byte for byte.
bool GlobMatch(const char* pattern, const char* key);

// The typed-text fold of the search bar: Windows-1252 bytes in, pattern
// characters out (at most twice as many). Writes a NUL-terminated pattern
// into out, cut to outSize - 1 characters; returns its length.
std::size_t FoldTypedText(const char* typed, char* out, std::size_t outSize);

} // namespace lexvra

// Search keys and patterns: folding headword keys and word-index records
// under the caller's options, the typed-text fold, and the whole-key glob.
#pragma once

#include "engine/DictionaryFile.h"

#include <cstddef>

namespace lexvra {

// Folds one record (up to terminator or NUL) into a NUL-terminated key in
// out, unit by unit: a special-character code "&" + two letters becomes the
// string of the column the options select (0 none, 1 case, 2 accents, 3
// both), or nothing when punctuation is dropped and the code is not a
// letter; a-z, A-Z, 0-9 and "@" stay (A-Z lower-cased when folding case);
// every other byte stays unless punctuation is dropped. Once the key is
// longer than limit - 3 characters it is cut there and the result is 2,
// else 0. A "&" not followed by the letters of a code is an ordinary byte.
// REQUIRES: limit >= 3 (always kSearchKeyLimit); out holds limit + 1 bytes.
int MakeSearchKey(const char* record, char* out, int limit, bool foldCase, bool foldAccents,
                  bool dropPunct, char terminator);

// The key a record of the index is ordered by when the file carries the
// index's order mark: MakeSearchKey with kHeadwordOrderFold (headword keys)
// or kWordOrderFold (word-index records). REQUIRES: out holds
// kKeyBufferSize bytes.
inline int MakeOrderKey(const char* record, IndexKind index, char* out) {
  const FoldOptions o = index == IndexKind::Headwords ? kHeadwordOrderFold : kWordOrderFold;
  return MakeSearchKey(record, out, kSearchKeyLimit, o.foldCase, o.foldAccents, o.dropPunct,
                       index == IndexKind::Headwords ? '\0' : ':');
}

// Whether the key MakeSearchKey makes of record (with the same limit and
// options) begins with the first startLength characters of start. Folds
// only as far as it must to tell, so a key that must begin with a pattern's
// literal start is rejected from its first differing character.
// REQUIRES: limit <= kSearchKeyLimit.
bool SearchKeyBegins(const char* record, const char* start, int startLength, int limit,
                     bool foldCase, bool foldAccents, bool dropPunct, char terminator);

// SearchKeyBegins, with the common case told inline: a record that starts
// with a word character starts its key with it (lower-cased when folding
// case), whatever the other options.
inline bool SearchKeyMayBegin(const char* record, const char* start, int startLength, int limit,
                              bool foldCase, bool foldAccents, bool dropPunct, char terminator) {
  if (startLength <= 0) return true;
  const unsigned char c = static_cast<unsigned char>(record[0]);
  const bool upper = c >= 'A' && c <= 'Z';
  if (upper || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@') {
    const char first = foldCase && upper ? char(c + ('a' - 'A')) : char(c);
    if (first != start[0]) return false;
    if (startLength == 1) return true;
  }
  return SearchKeyBegins(record, start, startLength, limit, foldCase, foldAccents, dropPunct,
                         terminator);
}

// Whole-key match with "*" and "?", byte for byte.
bool GlobMatch(const char* pattern, const char* key);

// The typed-text fold of the search bar: Windows-1252 bytes in, pattern
// characters out (at most twice as many). Writes a NUL-terminated pattern
// into out, cut to outSize - 1 characters; returns its length.
std::size_t FoldTypedText(const char* typed, char* out, std::size_t outSize);

}  // namespace lexvra

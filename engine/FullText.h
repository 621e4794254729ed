// The pieces of the full-text search that work on one text: the search form
// (lower-case plain letters, everything that is not part of a word turned
// into spaces) and the word matcher with its wildcards.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexvra {

// Folds [source, source + length) into folded[0 .. length) byte for byte, so
// an offset in one is the same offset in the other:
//   a-z, "-", "'"           the same; A-Z lower-cased
//   "&" + a letter code     kind "0": its plain lower-case letters, padded
//                           with "~" to three characters; other kinds: three
//                           spaces, also in the source
//   "{" + two letters       three spaces, also in the source
//   NUL                     NUL, or a space in both when nulToSpace is set
//   any other byte          a space, also in the source
// A code or element opener counts only when both its letters lie before
// source + length. Writes nothing at folded[length].
void FoldSearchForm(char* source, char* folded, std::size_t length, bool nulToSpace);
// The same search form, leaving the source as it is; NUL stays NUL.
void FoldSearchFormOnly(const char* source, char* folded, std::size_t length);

struct WordMatchResult {
  uint32_t length = 0;   // characters consumed by the last successful match
  uint16_t outcome = 0;  // 0 none, 1 match ending before a space, 2 at the end
};

// Matches pattern at text: letters compare byte for byte, "?" takes one
// character and "*" any run of characters, neither crossing a space or the
// end; a "&" with the two bytes after it counts as one character; "~" in the
// text is skipped. Succeeds when the pattern ends where the text has a space
// (outcome 1) or its NUL (outcome 2); only outcome 1 is a hit. The result
// is the first success in the order the wildcards try their extents
// (shortest first), so its length is defined.
// REQUIRES: text is NUL-terminated; the match never reads past its NUL.
bool WordMatch(const char* pattern, const char* text, WordMatchResult* result);

}  // namespace lexvra

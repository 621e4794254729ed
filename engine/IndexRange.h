// The blocks of an ordered index that can hold the records a search
// matches.
//
// When the file carries an index's order mark, its records are in
// ascending byte order of their order keys (MakeOrderKey), so the records
// whose order key begins with a given start lie together, in a run of
// blocks. A search with a literal start (an exact word, or a pattern before
// its first "*" or "?") can tell such a start for every key it may match
// (OrderedStart), and then reads only that run of blocks (FindBlockRange).
// The results are those of the scan of every block, whatever damage the
// file has: what cannot be told from sound blocks sends the search back to
// that scan. (A file that carries a mark but is not in that order, which
// lexvra-cli verify reports, may have matches outside the run, which such
// a search does not find; nothing is ever read outside a buffer.)
#pragma once

#include "engine/Engine.h"

#include <cstddef>

namespace lexvra {
namespace detail {

// Longest start OrderedStart gives: keys are cut beyond 87 characters, and
// what comes before the cut is the same under every fold.
constexpr std::size_t kMaxOrderedStart = 80;

// The start that the order key of every record whose key (under options)
// the pattern matches begins with; its length, 0 when none can be told.
// With the index's own order fold, that is the pattern's literal start.
// Under another fold it is the literal start's leading letters, digits and
// "@", lower-cased: each of them comes from a unit of the record that every
// fold with punctuation kept turns into the same character, lower-cased by
// the order fold, and any other unit makes another character there. A
// pattern folded with punctuation dropped says nothing of where the word
// index's order key (which keeps it) has punctuation, so it gets no start
// there. REQUIRES: out holds kMaxOrderedStart + 1 bytes.
std::size_t OrderedStart(const char* pattern, FoldOptions options, IndexKind index, char* out);

struct BlockRange {
  int first = 0;
  int end = 0;     // one past the last
  int after = -1;  // the block after the run, when it is still to be checked
};

// The blocks [first, end) of the ordered index that can hold a record whose
// order key begins with start[0 .. length). Decodes the first record of
// about 2 log2(N) blocks, and decodes whole and checks the two blocks just
// outside the run: the one before it must be sound and begin below the
// start, the one after it sound and begin above it. Since the file's
// records are in order, no other block can then hold a match; a damaged
// block inside the run is read as any scan reads it. False when that
// cannot be made sure (a boundary block damaged, the file not in the order
// it claims, a read failure): the caller scans every block. Keeps the
// blocks it decodes whole when the engine keeps index blocks. Without
// checkAfter, the block after the run is left to CheckBlockAfter (in
// range->after): a search for the first match that finds it in the run
// needs no more.
// REQUIRES: the file is Ready and the index carries its order mark;
// 0 < length <= kMaxOrderedStart.
bool FindBlockRange(Engine& e, IndexKind index, const char* start, std::size_t length,
                    bool checkAfter, BlockRange* range);

// The check FindBlockRange left of the block after the run (true when none
// is left); false: matches may lie beyond the run, so the caller scans
// every block.
bool CheckBlockAfter(Engine& e, IndexKind index, const char* start, std::size_t length,
                     const BlockRange& range);

}  // namespace detail
}  // namespace lexvra

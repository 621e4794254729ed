// The entry shown at start-up, drawn at random from the start candidates:
// the entries whose attribute word has kStartCandidateBit set (the default
// dictionary marks well-known headwords with several senses and a
// recording), or every entry when the dictionary marks none.
// Platform-free; nothing throws.
#pragma once

#include "format/Random15.h"

#include <cstdint>
#include <vector>

namespace lexvra {

class DictionaryFile;

// The index among count candidates that a drawn number selects: drawn
// modulo count (0 for a count below 1).
int32_t StartCandidateIndex(uint32_t drawn, int32_t count);

// A number drawn from random wide enough for count candidates: one 15-bit
// draw when count is at most 32,768, else two joined into 30 bits, so that
// every entry of a large dictionary can be drawn.
uint32_t DrawForCount(Random15& random, int32_t count);

// The start entry: a candidate drawn from random, or, with no candidates,
// an entry drawn among all entryCount entries. -1 when entryCount is below 1.
int32_t ChooseStartEntry(const std::vector<int32_t>& candidates, int32_t entryCount,
                         Random15& random);

// The entries of the open dictionary marked as start candidates, in
// ascending order (empty when none is marked or the table cannot be read).
std::vector<int32_t> ReadStartCandidates(DictionaryFile& dictionary);

// The start entry of the open dictionary: ReadStartCandidates, then
// ChooseStartEntry. -1 when no dictionary is open or it has no entries.
int32_t ChooseStartEntry(DictionaryFile& dictionary, Random15& random);

}  // namespace lexvra

// Internal: the two walks over the suggestion index (engine/SuggestionIndex.h)
// that find the keys near a typed word, and the weighted distance they
// measure (SpellingDistance, engine/Suggestions.h).
//
// WalkWithin finds every key within a limit of the word: each node extends
// the distance table of its parent by one row (the node's letter), so keys
// that share a start share its rows, and the nodes below one whose rows
// leave no room are jumped over. WalkSoundAlike finds the keys that sound
// like the word: it follows only the nodes whose settled sound-alike start
// (SoundAlikeStart) begins the word's key.
#pragma once

#include "engine/SuggestionIndex.h"

#include <cstdint>
#include <vector>

namespace lexvra {
namespace detail {

// A node that a walk found: it has candidates, and its key is key.
struct FoundKey {
  uint32_t node;
  uint8_t distance;  // from the typed word, in halves of an edit
  char key[kKeyBufferSize];
};

// How WalkWithin computes its rows: on a processor with SSE2 a row of up
// to 32 cells is one or two registers; Plain is the byte-by-byte table of
// SpellingDistance. Both find the same keys.
enum class WalkRows { Best, Plain };

// Appends every node with candidates whose key lies within limit of the
// typed fold typed[0 .. m) (0 < m <= kSearchKeyLimit, 2 <= limit <= 4).
// False when the walk met damage in the index; what it found before stays.
bool WalkWithin(const SuggestionIndex& index, const char* typed, int m, int limit, WalkRows rows,
                std::vector<FoundKey>* found);

// Appends every node with candidates whose key has the sound-alike key
// soundKey (as SoundAlikeKey writes it into soundKeySize bytes), is at most
// lengthDifference characters longer or shorter than the typed fold and
// lies within distanceLimit of it. False as WalkWithin.
bool WalkSoundAlike(const SuggestionIndex& index, const char* typed, int m, const char* soundKey,
                    std::size_t soundKeySize, int lengthDifference, int distanceLimit,
                    std::vector<FoundKey>* found);

// The first node at or after n whose depth is at most d, or count.
uint32_t NextAtMost(const uint8_t* depths, uint32_t n, uint32_t count, int d);

}  // namespace detail
}  // namespace lexvra

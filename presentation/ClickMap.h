// What a click on a laid-out line of DisplayText means: the element under
// the pointer (found by walking the line exactly as drawing does), the word
// and number around it, and the action that follows.
#pragma once

#include "presentation/DisplayWalker.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

struct ClickedElement {
  bool found = false;
  WalkStep step;  // the element, its pen position and the innermost open tag
};

// The first glyph, special character, picture or tab of line `index` whose
// right edge (the pen after it) is greater than x. Not found when x lies left
// of the line's first pen position or right of its last element; elements
// without width are never found.
// REQUIRES: index + 1 < lines.size().
ClickedElement FindClickedElement(const char* text, std::size_t size,
                                  const std::vector<LineRecord>& lines, std::size_t index,
                                  TextSize textSize, int x);

// Whether a clicked element is passed over: pictures other than the speaker,
// tabs, symbols (special characters of kind "1") and codes naming no row.
bool IsInertElement(const Element& element);

// The word around a clicked element: from the byte before it (for a special
// character, from its own "&") back over ASCII letters and letter-like special
// characters, then forward collecting ASCII letters as they are and
// letter-like special characters in plain lower case. Empty when the element
// is not part of a word (a digit, a sign). The word is as long as it runs.
std::string ClickedWord(const char* text, std::size_t size, const Element& element);

// The number of the nearest tag opening at or before the same starting byte:
// true with *number set when "#" follows its letters (the digits; at most
// INT32_MAX), false when there is no such tag or it has no number.
bool ClickedNumber(const char* text, std::size_t size, const Element& element, int32_t* number);

enum class ClickAction {
  None,        // nothing happens
  PlaySound,   // play pronunciation `number`
  ShowEntry,   // show entry `number` (a cross-reference)
  LookUpWord,  // look `word` up as a headword (it may be empty and find nothing)
};

struct ClickOutcome {
  ClickAction action = ClickAction::None;
  int32_t number = 0;
  std::string word;
};

// The whole decision for a click at x on line `index`: sounded words (tags 64
// and 65) play their sound, tag 31 does nothing, a cross-reference (tag 58)
// with a number 1..entryCount-1 shows that entry, anything else looks its
// word up. REQUIRES: index + 1 < lines.size().
ClickOutcome ResolveClick(const char* text, std::size_t size, const std::vector<LineRecord>& lines,
                          std::size_t index, TextSize textSize, int x, int32_t entryCount);

}  // namespace lexvra

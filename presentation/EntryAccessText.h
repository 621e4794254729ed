// An entry as an assistive tool reads it: the text of every laid-out line
// as the pane draws it (special characters as their characters, the boxed
// sense numbers and section words as their words, a tab or an indent as a
// space, lines joined by line breaks), each character with the line and
// the pen position it is drawn at, and the parts that act when clicked:
// cross-references and sounded words with their speakers. Built by walking
// the lines exactly as drawing and clicks do (LineWalker), so a character's
// place is where it is drawn and a link is pressed by a click there.
#pragma once

#include "presentation/DisplayWalker.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

// One character of the text: UTF-8 (a line break is "\n"), and where it is
// drawn, in pane pixels from the left edge of its line; a line break takes
// the place after the line's last element.
struct AccessChar {
  std::string utf8;
  int line = 0;
  int x = 0;
  int width = 0;
};

struct AccessLink {
  enum class Kind { CrossReference, Sound };
  Kind kind = Kind::CrossReference;
  std::size_t first = 0;  // characters [first, end) of the text; a speaker
  std::size_t end = 0;    // alone has none (first == end)
  int line = 0;           // where a click presses it
  int x = 0;
  std::string name;  // UTF-8: the word, or the word of the sound
};

struct EntryAccessText {
  std::vector<AccessChar> chars;
  std::vector<AccessLink> links;
  // The text in UTF-8, for tests and the command line.
  std::string Utf8() const;
};

// Moving through the links with the keyboard: the link after `current`
// (before it when !forward; from -1, the first or the last), -1 past the
// ends or without links.
int NextLink(const EntryAccessText& text, int current, bool forward);

// The entry's pronunciation: its first sounded word or speaker; -1 for none.
int FirstSound(const EntryAccessText& text);

// The text of the first lineCount lines of a layout of DisplayText
// [text, text + size). REQUIRES: lines holds at least lineCount + 1
// records (a layout ends with one record more than it has lines).
EntryAccessText BuildEntryAccessText(const char* text, std::size_t size,
                                     const std::vector<LineRecord>& lines, std::size_t lineCount,
                                     TextSize textSize);

}  // namespace lexvra

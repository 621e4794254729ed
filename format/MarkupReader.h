// The one reader of entry-markup tokens (docs/entry-markup.md), shared by
// the display conversion, the rich-text export and the full-text search
// form, so that they cut the same text into the same pieces:
//
//   "{" x y      an opening, when x and y lie before the end and neither is
//                NUL; its tag is TagNumberOf(x, y) (kUnknownTag for letters
//                that name no tag). ReadTagNumber reads a "#...#" after it.
//   "}"          a closing.
//   "&" x y      a special character, when x and y lie before the end and
//                name a row of the character table.
//   any other    one plain byte: NUL, and also a "{" cut off by the end of
//                the text or by a NUL, and an "&" whose letters name no row.
//
// A cut-off opening such as "{c" at the end is therefore no tag: the
// display conversion copies its bytes, the search form folds them as text
// and the rich-text export leaves the brace out (it would open a group
// there) and writes the letter. Well-formed text never holds one.
//
// Every function looks only at [text, text + end).
#pragma once

#include "format/CharacterTable.h"
#include "format/Tags.h"

#include <cstddef>
#include <vector>

namespace lexvra {

enum class MarkupKind { Byte, Opening, Closing, Special };

struct MarkupToken {
  MarkupKind kind = MarkupKind::Byte;
  std::size_t offset = 0;  // of its first byte
  std::size_t end = 0;     // one past its last byte: offset + 1 or + 3
  int tag = -1;            // Opening: TagNumberOf its letters
  int row = -1;            // Special: its row of the character table
  char first = 0;          // Opening, Special: the two letters
  char second = 0;
};

// The token at text[at]. REQUIRES: at < end. Inline: the search form reads
// every block of the dictionary through it.
inline MarkupToken ReadMarkupToken(const char* text, std::size_t at, std::size_t end) {
  MarkupToken t;
  t.offset = at;
  t.end = at + 1;
  const char c = text[at];
  if (c == '}') {
    t.kind = MarkupKind::Closing;
    return t;
  }
  if (c != '{' && c != '&') return t;
  // Both letters must be there: the end or a NUL cuts the code off.
  if (end - at < 3 || text[at + 1] == '\0' || text[at + 2] == '\0') return t;
  const char x = text[at + 1], y = text[at + 2];
  if (c == '{') {
    t.kind = MarkupKind::Opening;
    t.tag = TagNumberOf(x, y);
  } else {
    const int row = SpecialCharRowOf(x, y);
    if (row < 0) return t;
    t.kind = MarkupKind::Special;
    t.row = row;
  }
  t.first = x;
  t.second = y;
  t.end = at + 3;
  return t;
}

// A tag number: "#" right after an opening, digits, and a closing "#".
struct TagNumber {
  bool present = false;    // a "#" follows the opening
  std::size_t digits = 0;  // offset of the byte after the first "#"
  std::size_t close = 0;   // offset of the closing "#", or end without one
  std::size_t after = 0;   // where the text goes on: past the closing "#"
};

// Reads the number that starts at text[at] (the byte after an opening);
// without a "#" there, present is false and after == at.
TagNumber ReadTagNumber(const char* text, std::size_t at, std::size_t end);

// The tags open while a text is read, to know which tag a "}" closes. A "}"
// with no tag open closes, once more, the outermost tag opened most
// recently, and counts as stray.
class TagStack {
 public:
  void Open(int tag);
  // The tag that a "}" closes, or -1 when no tag was ever opened. *stray
  // tells whether no tag was open.
  int Close(bool* stray);
  std::size_t Depth() const { return m_depth; }

 private:
  // Slot 0 keeps the outermost tag opened most recently even after it is
  // closed.
  std::vector<int> m_slots;
  std::size_t m_depth = 0;
};

}  // namespace lexvra

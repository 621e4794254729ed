// The one reader of DisplayText. Layout, drawing, click mapping and the
// terminal rendering all split DisplayText into elements with ReadElement and
// measure them with ElementWidth, so that they agree glyph for glyph; drawing
// and click mapping also share LineWalker, which follows one laid-out line
// with its tag stack and pen.
#pragma once

#include "presentation/GlyphMetrics.h"
#include "presentation/MarkupTables.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexvra {

enum class ElementKind : uint8_t {
  LineBreak,  // byte 10
  Number,     // "#" up to and including the next "#": a tag's number
  HitStart,   // "<"
  HitEnd,     // ">"
  Picture,    // "^pNN", or "^p99D" for pictures 99..108; value: picture number
  Tab,        // "^tNNN"; value: pixels from the left margin
  Skip,       // "^q" and the byte after it
  BadCode,    // "^" with another byte, or "^p" / "^t" without their digits
  TagOpen,    // "{xy"; value: tag number or kUnknownTag
  TagClose,   // "}"
  Glyph,      // a byte, or "&xy"; value: glyph index
};

struct Element {
  ElementKind kind = ElementKind::Glyph;
  std::size_t offset = 0;  // first byte
  std::size_t length = 0;  // bytes taken, at least 1
  int value = 0;
  // For "&xy": the special-character row, or -1 when the letters name none
  // (shown as the box). -2 for any other element.
  int specialRow = -2;

  std::size_t End() const { return offset + length; }
  bool IsSpecial() const { return specialRow != -2; }
};

// Reads the element starting at pos. Looks only at [pos, end) and stops
// every code at a NUL, so a code cut short by the end or a NUL takes the
// bytes that are there. REQUIRES: pos < end and text[pos] != '\0'.
//
// Bytes 128..255 (which entry text writes as "&xy" codes) show the box, as do
// "&" codes whose letters name no row; bytes 0..31 are blank placeholders.
Element ReadElement(const char* text, std::size_t pos, std::size_t end);

// Advance of a glyph or picture in the given FontKind and TextSize; 0 for
// every other element (tabs move the pen instead of advancing it).
int ElementWidth(const Element& element, FontKind kind, TextSize size);

// How many tags of a line's tag stack are read back by drawing.
constexpr int kLineTagsReadBack = 7;
constexpr int kLineTagSlots = 8;

// One laid-out line. A line ends where the next record starts.
struct LineRecord {
  uint32_t start = 0;                // offset in DisplayText of the line's first byte
  uint8_t tags[kLineTagSlots] = {};  // tags open at the line's start, outermost first
  uint8_t depth = 0;                 // how many are open (only the first 8 are stored)
  uint8_t indent = 0;                // 0, 24 or 72 pixels from the left margin
};

// One element of a line as drawing sees it.
struct WalkStep {
  Element element;
  int x = 0;                          // pen before the element, from the pane's left edge
  int width = 0;                      // pen after minus pen before (a tab's move; may be 0)
  FontKind font = FontKind::Regular;  // current FontKind at the element
  int colour = 0;                     // current text colour index
  int topTag = -1;                    // innermost open tag, -1 for none
  int depth = 0;                      // tags open above plain text
};

// Walks line `index` of a layout: from its start to the next record's start,
// less trailing bytes of code 32 and below, with the pen starting at
// kLeftMargin + indent and the tag stack taken from the record (at most 7
// tags). "^t" moves the pen to kLeftMargin + n. The walk never reads outside
// [text, text + size) and stops at a NUL.
// REQUIRES: index + 1 < lines.size() (a layout has one record more than lines).
class LineWalker {
 public:
  LineWalker(const char* text, std::size_t size, const std::vector<LineRecord>& lines,
             std::size_t index, TextSize textSize);

  // The next element, or false at the end of the line.
  bool Next(WalkStep* step);

  int Pen() const { return m_pen; }
  int PenStart() const { return m_penStart; }
  std::size_t LineEnd() const { return m_end; }

 private:
  void TakeTop();

  const char* m_text;
  std::size_t m_pos;
  std::size_t m_end;
  TextSize m_size;
  std::vector<int> m_stack;
  FontKind m_font = FontKind::Regular;
  int m_colour = 0;
  int m_pen;
  int m_penStart;
};

}  // namespace lexvra

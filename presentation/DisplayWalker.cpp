/*
 * Splits DisplayText into elements, measures them and follows one laid-out line with a pen and a
 * tag stack. ReadElement decides from the first byte how many bytes an element takes, and always
 * takes at least one, so a walk always advances. LineWalker fixes the line's bounds and starting
 * tags when it is built, and each Next then reads one element, updates the stack and style, and
 * moves the pen. Its font decides the glyph widths, so tags must be applied in text order.
 */
#include "presentation/DisplayWalker.h"

#include "format/CharacterTable.h"

namespace lexvra {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Number of bytes available from pos before end or a NUL, up to want.
std::size_t Available(const char* text, std::size_t pos, std::size_t end, std::size_t want) {
  // A short count tells the caller that the code is cut off, and the element then takes just the
  // bytes present.
  std::size_t n = 0;
  while (n < want && pos + n < end && text[pos + n] != '\0') ++n;
  return n;
}

// Leading digits of [pos, pos + avail), at most want of them.
std::size_t DigitsAt(const char* text, std::size_t pos, std::size_t avail, std::size_t want) {
  std::size_t n = 0;
  while (n < want && n < avail && IsDigit(text[pos + n])) ++n;
  return n;
}

Element Make(ElementKind kind, std::size_t offset, std::size_t length, int value = 0) {
  Element e;
  e.kind = kind;
  e.offset = offset;
  e.length = length;
  e.value = value;
  return e;
}

Element ReadCaretCode(const char* text, std::size_t pos, std::size_t end) {
  // Four bytes are enough for the longest codes: the letter and three digits.
  const std::size_t avail = Available(text, pos + 1, end, 4);
  if (avail == 0) return Make(ElementKind::BadCode, pos, 1);
  const char* p = text + pos + 1;
  switch (p[0]) {
    case 'p': {
      // One is taken off because avail also counts the "p".
      const std::size_t digits = DigitsAt(text, pos + 2, avail - 1, 3);
      if (digits < 2) return Make(ElementKind::BadCode, pos, 2 + digits);
      const int n = (p[1] - '0') * 10 + (p[2] - '0');
      if (n != 99) return Make(ElementKind::Picture, pos, 4, n);
      // Number 99 is an escape that needs a third digit: "^p993" gives 99 + 3 = 102, while "^p99"
      // alone is a bad code of four bytes. For other numbers a third digit is left to be read as
      // an ordinary glyph.
      if (digits < 3) return Make(ElementKind::BadCode, pos, 4);
      return Make(ElementKind::Picture, pos, 5, 99 + (p[3] - '0'));
    }
    case 't': {
      const std::size_t digits = DigitsAt(text, pos + 2, avail - 1, 3);
      // The bad code takes in the digits it did find: "^t4x" covers three bytes, and "x" is read
      // next as a glyph.
      if (digits < 3) return Make(ElementKind::BadCode, pos, 2 + digits);
      return Make(ElementKind::Tab, pos, 5, (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0'));
    }
    case 'q':
      // The byte after "q" is swallowed whatever it is, so it is not read as an element of its
      // own.
      return Make(ElementKind::Skip, pos, avail >= 2 ? 3 : 2);
    default:
      return Make(ElementKind::BadCode, pos, 2);
  }
}

}  // namespace

Element ReadElement(const char* text, std::size_t pos, std::size_t end) {
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  switch (c) {
    case '\n':
      return Make(ElementKind::LineBreak, pos, 1);
    case '#': {
      // The whole run between the two "#" is one element without width, so a tag's digits never
      // show as glyphs. Without a closing "#" it runs to the end or a NUL.
      std::size_t k = pos + 1;
      while (k < end && text[k] != '\0' && text[k] != '#') ++k;
      if (k < end && text[k] == '#') ++k;
      return Make(ElementKind::Number, pos, k - pos);
    }
    case '<':
      return Make(ElementKind::HitStart, pos, 1);
    case '>':
      return Make(ElementKind::HitEnd, pos, 1);
    case '^':
      return ReadCaretCode(text, pos, end);
    case '{': {
      const std::size_t avail = Available(text, pos + 1, end, 2);
      // A tag cut off before its second letter still opens as an unknown tag.
      const int tag = avail == 2 ? TagNumberOf(text[pos + 1], text[pos + 2]) : kUnknownTag;
      return Make(ElementKind::TagOpen, pos, 1 + avail, tag);
    }
    case '}':
      return Make(ElementKind::TagClose, pos, 1);
    case '&': {
      const std::size_t avail = Available(text, pos + 1, end, 2);
      const int row = avail == 2 ? SpecialCharRowOf(text[pos + 1], text[pos + 2]) : -1;
      // Special characters are numbered after kFirstSpecialGlyph by row, so the one glyph index
      // serves both plain bytes and codes.
      Element e =
          Make(ElementKind::Glyph, pos, 1 + avail, row >= 0 ? kFirstSpecialGlyph + row : kBoxGlyph);
      e.specialRow = row;
      return e;
    }
    default:
      return Make(ElementKind::Glyph, pos, 1, c < 128 ? c : kBoxGlyph);
  }
}

int ElementWidth(const Element& element, FontKind kind, TextSize size) {
  switch (element.kind) {
    case ElementKind::Glyph:
      return GlyphWidth(kind, size, element.value);
    case ElementKind::Picture:
      return PictureWidth(element.value);
    default:
      return 0;
  }
}

LineWalker::LineWalker(const char* text, std::size_t size, const std::vector<LineRecord>& lines,
                       std::size_t index, TextSize textSize)
    : m_text(text), m_size(textSize) {
  const LineRecord& record = lines[index];
  // Offsets beyond the text are pulled back to its size and a reversed range becomes empty, so a
  // record that does not fit the text cannot cause reads outside it.
  std::size_t start = record.start < size ? record.start : size;
  std::size_t end = lines[index + 1].start < size ? lines[index + 1].start : size;
  if (end < start) end = start;
  // The NUL cut comes before the trimming below, so blanks standing just before the NUL are
  // trimmed too.
  for (std::size_t k = start; k < end; ++k) {
    if (text[k] == '\0') {
      end = k;
      break;
    }
  }
  while (end > start && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  m_pos = start;
  m_end = end;
  // The record's depth may exceed its stored slots, so the cap also keeps the loop inside the tags
  // array. A line opened at depth 10 starts with the outermost 7 tags.
  const int depth = record.depth < kLineTagsReadBack ? record.depth : kLineTagsReadBack;
  for (int k = 0; k < depth; ++k) m_stack.push_back(record.tags[k]);
  TakeTop();
  m_pen = m_penStart = kLeftMargin + record.indent;
}

void LineWalker::TakeTop() {
  // Index -1 asks for the style of plain text, outside every tag.
  const TagStyle& style = TagStyleAt(m_stack.empty() ? -1 : m_stack.back());
  m_font = style.font;
  m_colour = style.colour;
}

bool LineWalker::Next(WalkStep* step) {
  if (m_pos >= m_end) return false;
  const Element e = ReadElement(m_text, m_pos, m_end);
  m_pos = e.End();
  if (e.kind == ElementKind::TagOpen) {
    // Unknown tags are pushed as well, so that their "}" pops them and not the tag around them.
    m_stack.push_back(e.value);
    TakeTop();
  } else if (e.kind == ElementKind::TagClose) {
    // The stack can run empty, through a stray "}" or because tags beyond the cap were not read
    // back.
    if (!m_stack.empty()) m_stack.pop_back();
    TakeTop();
  }
  // The step is filled after the stack change but before the pen moves: an opening tag reports its
  // own style and depth, while x is still the element's left edge.
  step->element = e;
  step->x = m_pen;
  step->font = m_font;
  step->colour = m_colour;
  step->topTag = m_stack.empty() ? -1 : m_stack.back();
  step->depth = static_cast<int>(m_stack.size());
  if (e.kind == ElementKind::Tab) {
    // A tab sets an absolute position: "^t048" puts the pen 48 pixels right of the margin wherever
    // it was, ignoring the line's indent. Its width below is therefore negative when the pen was
    // already further right.
    m_pen = kLeftMargin + e.value;
  } else {
    m_pen += ElementWidth(e, m_font, m_size);
  }
  step->width = m_pen - step->x;
  return true;
}

}  // namespace lexvra

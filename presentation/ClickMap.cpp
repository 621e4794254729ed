/*
 * Turns a horizontal pointer position on a laid-out line into an action: nothing, a sound, an
 * entry or a word lookup. ResolveClick walks the line to find the element hit, drops inert ones,
 * then lets the innermost open tag choose between the number and the word near the element. Both
 * searches work on the raw text around the element's offset, not on the walked line, so they can
 * cross line boundaries. No state is kept between calls.
 */
#include "presentation/ClickMap.h"

#include "format/CharacterTable.h"

#include <cstdint>

namespace lexvra {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The special-character row of the code at k, or -1 when [k, k + 3) is not
// a whole code naming a row.
int RowAt(const char* text, std::size_t size, std::size_t k) {
  // Both letters must lie inside the text before they are read: with size 5, a code can start no
  // later than k = 2.
  if (k + 2 >= size || text[k] != '&') return -1;
  return SpecialCharRowOf(text[k + 1], text[k + 2]);
}

bool IsLetterRow(int row) {
  return row >= 0 && SpecialCharAt(row).kind == kKindLetter;
}

// The byte the word and number searches start from; -1 when the element is
// the first byte of the text.
std::ptrdiff_t StartingByte(const Element& element) {
  // A special character starts at its own "&", so the backward scan can test the whole code.
  if (element.IsSpecial()) return static_cast<std::ptrdiff_t>(element.offset);
  return static_cast<std::ptrdiff_t>(element.offset) - 1;
}

}  // namespace

ClickedElement FindClickedElement(const char* text, std::size_t size,
                                  const std::vector<LineRecord>& lines, std::size_t index,
                                  TextSize textSize, int x) {
  ClickedElement result;
  LineWalker walker(text, size, lines, index, textSize);
  if (walker.PenStart() > x) return result;
  WalkStep step;
  while (walker.Next(&step)) {
    const ElementKind kind = step.element.kind;
    if (kind != ElementKind::Glyph && kind != ElementKind::Picture && kind != ElementKind::Tab) {
      continue;
    }
    // A tab can move the pen left or not at all, giving a width of zero or less, and such a step
    // covers no pixels to click.
    if (step.width <= 0) continue;
    // The right edge is exclusive: an element at x 10 with width 6 takes clicks up to 15, and 16
    // goes to the next one.
    if (step.x + step.width > x) {
      result.found = true;
      result.step = step;
      return result;
    }
  }
  return result;
}

bool IsInertElement(const Element& element) {
  switch (element.kind) {
    case ElementKind::Picture:
      return element.value != kPictureSpeaker;
    case ElementKind::Tab:
      return true;
    case ElementKind::Glyph:
      if (!element.IsSpecial()) return false;
      // The row is tested first because -1, a code naming no row, must not reach the table lookup.
      return element.specialRow < 0 || SpecialCharAt(element.specialRow).kind == kKindSymbol;
    default:
      return true;
  }
}

std::string ClickedWord(const char* text, std::size_t size, const Element& element) {
  std::ptrdiff_t q = StartingByte(element);
  // Keeps the first read inside the text; with size 0 this gives -1 and the loop is skipped.
  if (q >= static_cast<std::ptrdiff_t>(size)) q = static_cast<std::ptrdiff_t>(size) - 1;
  std::size_t start = 0;
  for (; q >= 0; --q) {
    const std::size_t k = static_cast<std::size_t>(q);
    const char c = text[k];
    if (IsAsciiLetter(c)) continue;
    if (c == '&') {
      if (IsLetterRow(RowAt(text, size, k))) continue;
      start = k + 3;
    } else if (c == '{') {
      // The scan has already passed the tag's letters as if they belonged to the word. In
      // "{xxcat", a click on "a" runs back to "{" at 0, and starting at 3 leaves "cat".
      start = k + 3;  // after the tag's two letters
    } else {
      start = k + 1;
    }
    break;
  }
  std::string word;
  std::size_t k = start;
  while (k < size && text[k] != '\0') {
    if (IsAsciiLetter(text[k])) {
      word.push_back(text[k]);
      ++k;
      continue;
    }
    const int row = RowAt(text, size, k);
    if (!IsLetterRow(row)) break;
    // One code may add several bytes to the word, while the text position always advances by its
    // three bytes.
    word.append(SpecialCharAt(row).plainLower);
    k += 3;
  }
  return word;
}

bool ClickedNumber(const char* text, std::size_t size, const Element& element, int32_t* number) {
  std::ptrdiff_t q = StartingByte(element);
  if (q >= static_cast<std::ptrdiff_t>(size)) q = static_cast<std::ptrdiff_t>(size) - 1;
  while (q >= 0 && text[q] != '{') --q;
  if (q < 0) return false;
  // Skips "{" and the two tag letters, so k is where a "#" would stand.
  std::size_t k = static_cast<std::size_t>(q) + 3;
  if (k >= size || text[k] != '#') return false;
  int64_t n = 0;
  for (++k; k < size && text[k] >= '0' && text[k] <= '9'; ++k) {
    n = n * 10 + (text[k] - '0');
    // Capping after each digit keeps the next multiplication well within 64 bits, however long the
    // digit run is. A "#" with no digits yields 0 and still counts as a number.
    if (n > INT32_MAX) n = INT32_MAX;
  }
  *number = static_cast<int32_t>(n);
  return true;
}

ClickOutcome ResolveClick(const char* text, std::size_t size, const std::vector<LineRecord>& lines,
                          std::size_t index, TextSize textSize, int x, int32_t entryCount) {
  ClickOutcome outcome;
  const ClickedElement clicked = FindClickedElement(text, size, lines, index, textSize, x);
  if (!clicked.found || IsInertElement(clicked.step.element)) return outcome;
  const Element& element = clicked.step.element;
  int32_t number = 0;
  const bool hasNumber = ClickedNumber(text, size, element, &number);
  const int tag = clicked.step.topTag;
  // A sounded word without a number does nothing; it never falls through to a word lookup.
  if (tag == kTagSounded || tag == kTagSoundedBold) {
    if (hasNumber) {
      outcome.action = ClickAction::PlaySound;
      outcome.number = number;
    }
    return outcome;
  }
  if (tag == kTagNoClick) return outcome;
  // A cross-reference with no number, or with number 0, falls through and is looked up as a word.
  if (tag == kTagCrossReference && hasNumber && number > 0) {
    // Entries are numbered 0..count-1: a number at or past the count names
    // no entry.
    if (number < entryCount) {
      outcome.action = ClickAction::ShowEntry;
      outcome.number = number;
    }
    return outcome;
  }
  outcome.action = ClickAction::LookUpWord;
  outcome.word = ClickedWord(text, size, element);
  return outcome;
}

}  // namespace lexvra

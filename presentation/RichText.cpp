#include "RichText.h"

#include "MarkupTables.h"
#include "CharacterTable.h"

#include <cstdint>
#include <vector>

namespace lexvra {

const char kRichTextHeader[] =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl {\f0\fswiss\fcharset0 Arial;})"
    R"({\f1\froman\fcharset2 Symbol;}{\f2\froman\fcharset2 Wingdings;}})"
    R"({\colortbl ;\red0\green0\blue160;\red160\green0\blue0;\red128\green0\blue128;)"
    R"(\red0\green128\blue0;}\uc1\pard\f0\fs20\fi-300\li300\tx300 )";
const char kRichTextEnd[] = "\\par\n}";

std::string EntryToRichText(const char* text, std::size_t size) {
  std::size_t end = 0;
  while (end < size && text[end] != '\0') ++end;
  auto at = [&](std::size_t k) { return k < end ? text[k] : '\0'; };

  std::string out(kRichTextHeader);
  out.reserve(out.size() + end + end / 2 + 16);
  // As in the display conversion, slot 0 keeps the outermost tag opened most
  // recently, whose closing a stray "}" writes again.
  std::vector<int> slots;
  std::size_t depth = 0;
  bool textOn = true;
  int64_t number = 0;  // the last tag number read

  std::size_t i = 0;
  while (i < end) {
    const char c = text[i];
    if (c == '{') {
      const char x = at(i + 1), y = at(i + 2);
      const int tag = y != '\0' ? TagNumberOf(x, y) : kUnknownTag;
      i += y != '\0' ? 3 : (x != '\0' ? 2 : 1);
      if (depth == slots.size()) slots.push_back(tag); else slots[depth] = tag;
      ++depth;
      bool hasNumber = false;
      if (at(i) == '#') {
        hasNumber = true;
        number = 0;
        ++i;
        while (at(i) >= '0' && at(i) <= '9') {
          if (number < 100000000) number = number * 10 + (at(i) - '0');
          ++i;
        }
        while (i < end && text[i] != '#') ++i;
        if (i < end) ++i;
        if (tag == kTagSense) {
          while (at(i) == ' ') ++i;
        }
      }
      out.append(TagStyleAt(tag).richOpen);
      if (tag == kTagSense) {
        // A sense without a number of its own gets an empty number cell
        // rather than the number of an earlier tag.
        out.append("{\\b ");
        if (hasNumber) out.append(std::to_string(number));
        out.append("\\tab}");
      }
      if (tag == kTagPronunciation) textOn = false;
      continue;
    }
    if (c == '}') {
      int top = -1;
      if (depth > 0) {
        --depth;
        top = slots[depth];
      } else if (!slots.empty()) {
        top = slots[0];
      }
      if (top >= 0) {
        out.append(TagStyleAt(top).richClose);
        if (top == kTagPronunciation) textOn = true;
      }
      ++i;
      continue;
    }
    if (c == '&') {
      const char x = at(i + 1), y = at(i + 2);
      i += y != '\0' ? 3 : (x != '\0' ? 2 : 1);
      if (!textOn || y == '\0') continue;
      const int row = SpecialCharRowOf(x, y);
      if (row >= 0) out.append(SpecialCharAt(row).richText);
      continue;
    }
    ++i;
    if (!textOn) continue;
    if (c == '\\') {
      out.append("\\'5c");
    } else if (c == '\n') {
      // A forced line break of the entry pane; raw line breaks mean nothing
      // in rich text.
      out.append("\\par ");
    } else {
      out.push_back(c);
    }
  }
  out.append(kRichTextEnd);
  return out;
}

} // namespace lexvra

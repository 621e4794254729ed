#include "DisplayText.h"

#include "Diagnostics.h"
#include "MarkupTables.h"

#include <vector>

namespace lexvra {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendPicture(std::string* out, int picture) {
  out->append("^p");
  out->push_back(static_cast<char>('0' + picture / 10));
  out->push_back(static_cast<char>('0' + picture % 10));
}

void AppendSensePicture(std::string* out, int sense) {
  if (sense >= 1 && sense <= kMaxBoxedSense) {
    AppendPicture(out, kPictureFirstSense - 1 + sense);
    return;
  }
  // Sense + 55 would name the information or warning picture, or need a
  // third digit that "^p" cannot carry.
  const std::string digits = std::to_string(sense);
  for (char d : digits) AppendPicture(out, kPictureFirstBoldDigit + (d - '0'));
}

} // namespace

std::string ToDisplayText(const char* text, std::size_t size, DiagnosticList* diagnostics) {
  std::string out;
  out.reserve(size + size / 4 + 16);
  // Reads past the end or the terminating NUL answer NUL, so every lookahead
  // stays inside the text.
  std::size_t end = 0;
  while (end < size && text[end] != '\0') ++end;
  auto at = [&](std::size_t k) { return k < end ? text[k] : '\0'; };

  // Slot 0 keeps the outermost tag opened most recently even after it is
  // closed: a stray "}" writes that tag's closing string.
  std::vector<int> slots;
  std::size_t depth = 0;
  bool inPhrases = false;

  std::size_t i = 0;
  while (i < end) {
    const char c = text[i];
    if (c == '{') {
      const char x = at(i + 1), y = at(i + 2);
      if (y == '\0') {
        // An opening cut off by the end of the text: copy what is there.
        out.append(text + i, end - i);
        break;
      }
      const int tag = TagNumberOf(x, y);
      if (depth == slots.size()) slots.push_back(tag); else slots[depth] = tag;
      ++depth;
      if (tag == kTagPhrases || tag == kTagPhrasalVerbs) inPhrases = true;
      if (tag == kTagSense) {
        out.push_back('\n');
        if (inPhrases) out.append("^t048");
      }
      out.push_back('{');
      out.push_back(x);
      out.push_back(y);
      i += 3;
      if (at(i) == '#') {
        std::size_t close = i + 1;
        while (close < end && text[close] != '#') ++close;
        const std::size_t after = close < end ? close + 1 : end;
        if (tag == kTagSense) {
          // At most two digits count; the rest of the number is dropped.
          int sense = 0, digits = 0;
          while (digits < 2 && IsDigit(at(i + 1 + digits))) {
            sense = sense * 10 + (at(i + 1 + digits) - '0');
            ++digits;
          }
          if (digits > 0) AppendSensePicture(&out, sense);
        } else {
          out.append(text + i, after - i);
        }
        i = after;
      }
      out.append(TagStyleAt(tag).displayOpen);
      continue;
    }
    if (c == '}') {
      int top = -1;
      if (depth > 0) {
        --depth;
        top = slots[depth];
      } else {
        Report(diagnostics, "Level gone negative");
        if (!slots.empty()) top = slots[0];
      }
      if (top >= 0) out.append(TagStyleAt(top).displayClose);
      out.push_back('}');
      ++i;
      continue;
    }
    out.push_back(c == '_' ? '&' : c);
    ++i;
  }
  return out;
}

} // namespace lexvra

#include "presentation/DisplayText.h"

#include "format/MarkupReader.h"
#include "presentation/MarkupTables.h"

namespace lexvra {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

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

}  // namespace

std::string ToDisplayText(const char* text, std::size_t size, DiagnosticList* diagnostics) {
  std::string out;
  out.reserve(size + size / 4 + 16);
  std::size_t end = 0;
  while (end < size && text[end] != '\0') ++end;

  TagStack tags;
  bool inPhrases = false;
  std::size_t i = 0;
  while (i < end) {
    const MarkupToken token = ReadMarkupToken(text, i, end);
    if (token.kind == MarkupKind::Opening) {
      const int tag = token.tag;
      tags.Open(tag);
      if (tag == kTagPhrases || tag == kTagPhrasalVerbs) inPhrases = true;
      if (tag == kTagSense) {
        out.push_back('\n');
        if (inPhrases) out.append("^t048");
      }
      out.append(text + i, 3);
      i = token.end;
      const TagNumber number = ReadTagNumber(text, i, end);
      if (number.present) {
        if (tag == kTagSense) {
          // At most two digits count; the rest of the number is dropped.
          int sense = 0, digits = 0;
          for (std::size_t k = number.digits; k < number.close && digits < 2 && IsDigit(text[k]);
               ++k, ++digits) {
            sense = sense * 10 + (text[k] - '0');
          }
          if (digits > 0) AppendSensePicture(&out, sense);
        } else {
          out.append(text + i, number.after - i);
        }
        i = number.after;
      }
      out.append(TagStyleAt(tag).displayOpen);
      continue;
    }
    if (token.kind == MarkupKind::Closing) {
      bool stray = false;
      const int top = tags.Close(&stray);
      if (stray) Report(diagnostics, "Level gone negative");
      if (top >= 0) out.append(TagStyleAt(top).displayClose);
      out.push_back('}');
      ++i;
      continue;
    }
    if (text[i] == '{') {
      // An opening cut off by the end of the text: copy what is there.
      out.append(text + i, end - i);
      break;
    }
    // Special characters are copied as they stand.
    for (; i < token.end; ++i) out.push_back(text[i] == '_' ? '&' : text[i]);
  }
  return out;
}

}  // namespace lexvra

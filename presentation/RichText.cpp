#include "presentation/RichText.h"

#include "format/CharacterTable.h"
#include "format/MarkupReader.h"
#include "presentation/MarkupTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace lexvra {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A character of the pronunciation alphabet, which code page 1252 cannot
// write: its Unicode character as "\uN?" (N signed 16-bit, "?" for readers
// that do not know the word), as the entry pane draws it.
void AppendPhonetic(const char* utf8, std::string* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  uint32_t cp = 0;
  if (p[0] < 0x80) {
    cp = p[0];
  } else if ((p[0] & 0xE0) == 0xC0 && p[1]) {
    cp = (uint32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
  } else if ((p[0] & 0xF0) == 0xE0 && p[1] && p[2]) {
    cp = (uint32_t(p[0] & 0x0F) << 12) | (uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  }
  if (cp == 0 || cp > 0xFFFF) return;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\u%d?", cp > 0x7FFF ? int(cp) - 0x10000 : int(cp));
  out->append(buffer);
}

}  // namespace

const char kRichTextHeader[] =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl {\f0\fswiss\fcharset0 Arial;})"
    R"({\f1\froman\fcharset2 Symbol;}{\f2\froman\fcharset2 Wingdings;}})"
    R"({\colortbl ;\red0\green0\blue160;\red160\green0\blue0;\red128\green0\blue128;)"
    R"(\red0\green128\blue0;}\uc1\pard\f0\fs20\fi-300\li300\tx300 )";
const char kRichTextEnd[] = "\\par\n}";

std::string EntryToRichText(const char* text, std::size_t size) {
  std::size_t end = 0;
  while (end < size && text[end] != '\0') ++end;

  std::string out(kRichTextHeader);
  out.reserve(out.size() + end + end / 2 + 16);
  TagStack tags;

  std::size_t i = 0;
  while (i < end) {
    const MarkupToken token = ReadMarkupToken(text, i, end);
    const char c = text[i];
    i = token.end;
    switch (token.kind) {
      case MarkupKind::Opening: {
        const int tag = token.tag;
        tags.Open(tag);
        const TagNumber number = ReadTagNumber(text, i, end);
        int64_t value = 0;
        if (number.present) {
          for (std::size_t k = number.digits; k < number.close && IsDigit(text[k]); ++k) {
            if (value < 100000000) value = value * 10 + (text[k] - '0');
          }
          i = number.after;
          if (tag == kTagSense) {
            while (i < end && text[i] == ' ') ++i;
          }
        }
        out.append(TagStyleAt(tag).richOpen);
        if (tag == kTagSense) {
          // A sense without a number of its own gets an empty number cell.
          out.append("{\\b ");
          if (number.present) out.append(std::to_string(value));
          out.append("\\tab}");
        }
        continue;
      }
      case MarkupKind::Closing: {
        bool stray = false;
        const int top = tags.Close(&stray);
        if (top >= 0) out.append(TagStyleAt(top).richClose);
        continue;
      }
      case MarkupKind::Special: {
        const SpecialChar& special = SpecialCharAt(token.row);
        if (special.kind == kKindPhonetic) {
          AppendPhonetic(special.shows, &out);
        } else {
          out.append(special.richText);
        }
        continue;
      }
      case MarkupKind::Byte:
        break;
    }
    if (c == '&') {
      // An "&" that starts no special character writes nothing, nor do the
      // two bytes after it.
      i = std::min(i + 2, end);
      continue;
    }
    // A "{" that opens nothing (cut off by the end) cannot be written: it
    // would open a group.
    if (c == '{') continue;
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

}  // namespace lexvra

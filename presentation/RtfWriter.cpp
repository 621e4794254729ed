/*
 * Writes a document as Rich Text Format that ReadRtf can read back. WriteRtf walks the runs twice:
 * the first pass collects the distinct fonts and colours, the second writes the text and looks the
 * same values up for their numbers. The tables go out between the passes, so the second must find
 * every value already listed. Links are not written.
 */
#include "presentation/RtfWriter.h"

#include "format/Codepage.h"

#include <algorithm>
#include <cstdio>

namespace lexvra {
namespace {

constexpr char kDefaultFont[] = "Arial";

// Nothing ends the number here, so what follows must not be a digit that belongs to the text.
void AppendWord(std::string* out, const char* word, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "\\%s%d", word, value);
  out->append(buffer);
}

void AppendText(std::string* out, const std::u16string& text) {
  for (const char16_t c : text) {
    if (c == u'\\' || c == u'{' || c == u'}') {
      out->push_back('\\');
      out->push_back(static_cast<char>(c));
    } else if (c == u'\t') {
      out->append("\\tab ");
    } else if (c == 0x2028) {
      out->append("\\line ");
    } else if (c >= 0x20 && c < 0x80) {
      out->push_back(static_cast<char>(c));
    } else if (CodepointToCp1252(c) >= 0x80) {
      char buffer[8];
      // U+00E9 becomes \'e9.
      std::snprintf(buffer, sizeof buffer, "\\'%02x", CodepointToCp1252(c));
      out->append(buffer);
    } else {
      // \u takes a signed 16-bit number; one "?" stands in for readers that
      // do not know it.
      AppendWord(out, "u", c > 0x7FFF ? static_cast<int>(c) - 0x10000 : static_cast<int>(c));
      out->push_back('?');
    }
  }
}

template <typename T>
int IndexOf(std::vector<T>* list, const T& value) {
  const auto at = std::find(list->begin(), list->end(), value);
  if (at != list->end()) return static_cast<int>(at - list->begin());
  list->push_back(value);
  return static_cast<int>(list->size() - 1);
}

}  // namespace

std::string WriteRtf(const RtfDocument& doc) {
  // The tables first, in the order the runs use them.
  std::vector<std::string> fonts;
  std::vector<RtfColour> colours;
  for (const RtfParagraph& p : doc.paragraphs) {
    for (const RtfRun& run : p.runs) {
      // A run without a font name shares Arial's entry and so reads back as "Arial".
      IndexOf(&fonts, run.font.empty() ? std::string(kDefaultFont) : run.font);
      if (run.hasColour) IndexOf(&colours, run.colour);
    }
  }
  // Without any runs, \deff0 would name an entry that does not exist.
  if (fonts.empty()) fonts.emplace_back(kDefaultFont);

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out.append("{");
    AppendWord(&out, "f", static_cast<int>(i));
    out.append("\\fnil\\fcharset0 ");
    for (const char c : fonts[i]) {
      const auto b = static_cast<unsigned char>(c);
      // A semicolon would end the name early, and a brace or backslash would be read as syntax.
      if (b < 0x20 || c == '\\' || c == '{' || c == '}' || c == ';') continue;
      if (b < 0x80) {
        out.push_back(c);
      } else {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\'%02x", b);
        out.append(buffer);
      }
    }
    out.append(";}");
  }
  // The leading semicolon makes entry 0, the automatic colour, so the first listed colour is \cf1.
  out.append("}{\\colortbl ;");
  for (const RtfColour& c : colours) {
    AppendWord(&out, "red", c.r);
    AppendWord(&out, "green", c.g);
    AppendWord(&out, "blue", c.b);
    out.push_back(';');
  }
  out.append("}\\uc1\n");

  for (const RtfParagraph& p : doc.paragraphs) {
    // Clears the indents and tabs of the paragraph before, which would otherwise carry over.
    out.append("\\pard");
    AppendWord(&out, "fi", p.firstIndent);
    AppendWord(&out, "li", p.leftIndent);
    if (p.rightIndent != 0) AppendWord(&out, "ri", p.rightIndent);
    for (const int tab : p.tabs) AppendWord(&out, "tx", tab);
    for (const RtfRun& run : p.runs) {
      // A group for each run ends its formatting, so nothing has to be switched off.
      out.append("{");
      AppendWord(&out, "f",
                 IndexOf(&fonts, run.font.empty() ? std::string(kDefaultFont) : run.font));
      AppendWord(&out, "fs", run.halfPoints);
      if (run.bold) out.append("\\b");
      if (run.italic) out.append("\\i");
      if (run.underline) out.append("\\ul");
      if (run.hasColour) AppendWord(&out, "cf", IndexOf(&colours, run.colour) + 1);
      if (run.raise > 0) AppendWord(&out, "up", run.raise);
      if (run.raise < 0) AppendWord(&out, "dn", -run.raise);
      // Ends the last control word and is swallowed by the reader, so text starting with a digit
      // or space survives.
      out.push_back(' ');
      AppendText(&out, run.text);
      out.append("}");
    }
    // The last paragraph gets one too; the reader adds no empty paragraph after it.
    out.append("\\par\n");
  }
  out.append("}");
  return out;
}

}  // namespace lexvra

/*
 * Implements the rich-text document model: paragraphs made of runs, each run being UTF-16 text
 * with one format. Positions count UTF-16 units, plus one for the separator between two
 * paragraphs, and slicing and the length functions share that count. Marking web addresses first
 * rebuilds a paragraph's runs without links, then splits them so that an address covers whole
 * runs. Slicing copies a range and marks the copy again, since a cut can shorten or remove an
 * address.
 */
#include "presentation/RtfDocument.h"

#include <algorithm>

namespace lexvra {
namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Folds ASCII letters only, which is enough for the lower-case ASCII prefixes it is compared with.
char16_t Lower(char16_t c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c + ('a' - 'A')) : c;
}

// Characters that, standing just before a prefix, keep an address from starting there. Everything
// from 0x80 up counts, so accented letters do too.
bool IsWordChar(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         c == '-' || c == '.' || c == '/' || c == '@' || c >= 0x80;
}

// Whether text at i starts with the ASCII prefix (any case).
bool StartsWithAt(const std::u16string& text, std::size_t i, const char* prefix) {
  for (; *prefix; ++prefix, ++i) {
    if (i >= text.size() || Lower(text[i]) != static_cast<char16_t>(*prefix)) return false;
  }
  return true;
}

// The first test takes in the space, tab and other control characters; 0x2028 is the line
// separator and 0xA0 the no-break space.
bool EndsAddress(char16_t c) {
  return c <= 0x20 || c == 0x2028 || c == 0xA0 || c == '<' || c == '>' || c == '"' || c == '{' ||
         c == '}' || c == '\\' || c == '^' || c == '`';
}

bool IsTrailingPunctuation(char16_t c) {
  return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == '\'' ||
         c == ')' || c == ']' || c == 0x2019 || c == 0x201D;
}

// The end of a web address starting at i, or i when none starts there.
std::size_t AddressEnd(const std::u16string& text, std::size_t i) {
  static const char* const kPrefixes[] = {"http://", "https://", "ftp://", "mailto:", "www."};
  if (i > 0 && IsWordChar(text[i - 1])) return i;
  for (const char* prefix : kPrefixes) {
    if (!StartsWithAt(text, i, prefix)) continue;
    const std::size_t body = i + std::char_traits<char>::length(prefix);
    // Runs to the first ending character, then gives back punctuation that more likely belongs to
    // the sentence. The trimming stops at body, so the prefix itself is never cut.
    std::size_t end = body;
    while (end < text.size() && !EndsAddress(text[end])) ++end;
    while (end > body && IsTrailingPunctuation(text[end - 1])) --end;
    // A prefix with nothing left after it is no address.
    if (end > body) return end;
  }
  return i;
}

// Splits the run holding position `at` (paragraph-relative) so that a run
// starts there; returns that run's index.
std::size_t SplitAt(RtfParagraph* paragraph, std::size_t at) {
  std::size_t offset = 0;
  for (std::size_t r = 0; r < paragraph->runs.size(); ++r) {
    const std::size_t length = paragraph->runs[r].text.size();
    // A run already starts here, so no empty run is made.
    if (at == offset) return r;
    if (at < offset + length) {
      // The tail keeps the format. With runs of 5 and 4 units, position 7 cuts the second into 2
      // and 2 and returns index 2.
      RtfRun tail = paragraph->runs[r];
      tail.text.erase(0, at - offset);
      paragraph->runs[r].text.erase(at - offset);
      paragraph->runs.insert(paragraph->runs.begin() + static_cast<std::ptrdiff_t>(r) + 1, tail);
      return r + 1;
    }
    offset += length;
  }
  // The paragraph's end gives one past the last run, which serves as an exclusive bound.
  return paragraph->runs.size();
}

void MarkParagraph(RtfParagraph* paragraph) {
  std::u16string text;
  for (RtfRun& run : paragraph->runs) {
    // Old links must go before the merge, because SameFormat compares them as well.
    run.link.clear();
    text += run.text;
  }
  // Runs that differed only by their link mark become one again.
  std::vector<RtfRun> merged;
  for (RtfRun& run : paragraph->runs) {
    // Dropping empty runs and joining equal ones leaves the text unchanged, so offsets into the
    // joined text stay valid for SplitAt.
    if (run.text.empty()) continue;
    if (!merged.empty() && merged.back().SameFormat(run)) {
      merged.back().text += run.text;
    } else {
      merged.push_back(std::move(run));
    }
  }
  paragraph->runs = std::move(merged);

  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = AddressEnd(text, i);
    if (end == i) {
      ++i;
      continue;
    }
    const std::u16string address = text.substr(i, end - i);
    // The start is split first: the later split at the end inserts only behind it, so first stays
    // correct.
    const std::size_t first = SplitAt(paragraph, i);
    const std::size_t last = SplitAt(paragraph, end);
    // An address that spans several formats gets its full text as the link on each piece.
    for (std::size_t r = first; r < last; ++r) paragraph->runs[r].link = address;
    i = end;
  }
}

}  // namespace

// Compares everything but the text; the colour value counts only when a colour is set.
bool RtfRun::SameFormat(const RtfRun& o) const {
  return bold == o.bold && italic == o.italic && underline == o.underline &&
         hasColour == o.hasColour && (!hasColour || colour == o.colour) && font == o.font &&
         halfPoints == o.halfPoints && raise == o.raise && link == o.link;
}

std::size_t RtfParagraph::Length() const {
  std::size_t n = 0;
  for (const RtfRun& run : runs) n += run.text.size();
  return n;
}

// Run boundaries matter: the same text divided differently compares unequal.
bool RtfParagraph::operator==(const RtfParagraph& o) const {
  return firstIndent == o.firstIndent && leftIndent == o.leftIndent &&
         rightIndent == o.rightIndent && tabs == o.tabs && runs == o.runs;
}

std::size_t RtfDocument::Length() const {
  std::size_t n = 0;
  for (const RtfParagraph& p : paragraphs) n += p.Length() + 1;
  // Separators stand only between paragraphs, so the last one is taken off: lengths 3 and 4 give
  // 8. No paragraphs and one empty paragraph both give 0.
  return n == 0 ? 0 : n - 1;
}

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Joins a pair into one code point: D83D DE00 becomes 1F600, written as F0 9F 98 80.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      // Half a pair on its own becomes the replacement character.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string PlainTextUtf8(const RtfDocument& doc) {
  // Joined as UTF-16 before converting, so a surrogate pair divided between two runs is still read
  // as a pair.
  std::u16string text;
  for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
    if (p > 0) text.push_back(u'\n');
    for (const RtfRun& run : doc.paragraphs[p].runs) text += run.text;
  }
  return ToUtf8(text);
}

RtfDocument Slice(const RtfDocument& doc, std::size_t start, std::size_t end) {
  RtfDocument out;
  end = std::min(end, doc.Length());
  if (start >= end) return out;
  std::size_t offset = 0;  // model position of the paragraph's start
  for (const RtfParagraph& paragraph : doc.paragraphs) {
    const std::size_t length = paragraph.Length();
    // The paragraph [offset, offset + length] including its separator; a
    // range that starts at the separator or ends just after it takes the
    // paragraph, empty.
    if (offset + length >= start && offset <= end) {
      const std::size_t from = start > offset ? start - offset : 0;
      const std::size_t to = std::min(end - offset, length);
      // Copied whole to keep the indents and tabs; the runs are then refilled with the parts in
      // range.
      RtfParagraph piece = paragraph;
      piece.runs.clear();
      std::size_t at = 0;
      for (const RtfRun& run : paragraph.runs) {
        const std::size_t runEnd = at + run.text.size();
        const std::size_t a = std::max(at, from), b = std::min(runEnd, to);
        // Fails for runs wholly outside the range, where a is not below b.
        if (a < b) {
          RtfRun part = run;
          part.text = run.text.substr(a - at, b - a);
          // A cut between the halves of a surrogate pair leaves that
          // character out.
          if (IsLowSurrogate(part.text.front())) part.text.erase(0, 1);
          // Removing a leading half may have emptied the part, hence the repeated test.
          if (!part.text.empty() && IsHighSurrogate(part.text.back())) part.text.pop_back();
          if (!part.text.empty()) piece.runs.push_back(std::move(part));
        }
        at = runEnd;
      }
      out.paragraphs.push_back(std::move(piece));
    }
    offset += length + 1;
    if (offset > end) break;
  }
  // Links copied from the source runs may name an address that the cut has shortened.
  MarkWebAddresses(&out);
  return out;
}

void MarkWebAddresses(RtfDocument* doc) {
  for (RtfParagraph& paragraph : doc->paragraphs) MarkParagraph(&paragraph);
}

// Extends the last run when the formats match, links included. Any text held in format is ignored,
// and empty text adds no run.
void AppendText(RtfParagraph* paragraph, const RtfRun& format, const std::u16string& text) {
  if (text.empty()) return;
  if (!paragraph->runs.empty() && paragraph->runs.back().SameFormat(format)) {
    paragraph->runs.back().text += text;
    return;
  }
  RtfRun run = format;
  run.text = text;
  paragraph->runs.push_back(std::move(run));
}

}  // namespace lexvra

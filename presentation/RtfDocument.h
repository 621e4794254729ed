// RtfDocument: the small document model that the copy and print dialog shows,
// read from an entry's rich text (RtfReader.h) and written back as rich text
// for a copied selection (RtfWriter.h). Platform-free.
//
// Text is UTF-16, so that a position in the model is a position in the
// dialog's text document: paragraph i starts after the text of the
// paragraphs before it plus one separator position for each of them.
//
// Invariant (the reader and Slice keep it): run text holds no C0 control
// character other than the tab, no line feed or paragraph separator, no
// U+FDD0/U+FDD1 and no unpaired surrogate. U+2028 is a line break inside a
// paragraph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

struct RtfColour {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const RtfColour& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct RtfRun {
  std::u16string text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hasColour = false;  // false: the automatic (default) text colour
  RtfColour colour;
  std::string font;     // family name; "" for the document's default
  int halfPoints = 24;  // font size in half points
  int raise = 0;        // baseline shift in half points; negative lowers
  std::u16string link;  // the whole web address this text belongs to, or ""

  // Same formatting (everything but the text).
  bool SameFormat(const RtfRun& o) const;
  bool operator==(const RtfRun& o) const { return text == o.text && SameFormat(o); }
};

struct RtfParagraph {
  int firstIndent = 0;    // twips, relative to leftIndent; negative hangs
  int leftIndent = 0;     // twips
  int rightIndent = 0;    // twips
  std::vector<int> tabs;  // tab stops in twips, ascending, no repeats
  std::vector<RtfRun> runs;

  std::size_t Length() const;  // UTF-16 units of text
  bool operator==(const RtfParagraph& o) const;
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;

  // Positions of text plus one separator between paragraphs.
  std::size_t Length() const;
  bool operator==(const RtfDocument& o) const { return paragraphs == o.paragraphs; }
};

// The text with "\n" between paragraphs, as UTF-8.
std::string PlainTextUtf8(const RtfDocument& doc);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(const std::u16string& text);

// The part [start, end) of doc in model positions (clamped to the document),
// with the formatting of the paragraphs it touches. A range that ends at the
// start of a paragraph includes that paragraph, empty, so that the separator
// before it survives. A character whose surrogate pair the range cuts is
// left out. Web addresses are found again in the result (a cut address
// links only the part kept).
RtfDocument Slice(const RtfDocument& doc, std::size_t start, std::size_t end);

// Marks the web addresses in every paragraph ("http://", "https://",
// "ftp://", "mailto:" and "www." followed by more, starting a word),
// splitting runs at their ends; earlier marks are cleared first. An address
// runs to the next space or control character, less trailing punctuation.
void MarkWebAddresses(RtfDocument* doc);

// Appends text to the paragraph, extending the last run when its formatting is
// format's, otherwise starting a new run.
void AppendText(RtfParagraph* paragraph, const RtfRun& format, const std::u16string& text);

}  // namespace lexvra

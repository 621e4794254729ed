// LayoutEntry: breaks DisplayText into the entry pane's lines for a width.
#pragma once

#include "presentation/Diagnostics.h"
#include "presentation/DisplayWalker.h"
#include "presentation/GlyphMetrics.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lexvra {

constexpr int kMaxEntryLines = 9998;  // lines the entry pane keeps
constexpr int kMinLayoutWidth = 150;  // narrower widths are laid out at this
constexpr int kContinuationIndent = 24;
constexpr int kPhraseSenseIndent = 72;

// Lays out [text, text + size) (stopping at a NUL) for lines `width` pixels
// wide (at least kMinLayoutWidth), keeping at most maxLines lines (at least
// one). Returns the number of lines L; *lines then holds L + 1 records, the
// last one's start being the offset where the layout stopped. An empty text
// gives one empty line. When the text holds a "<", *firstHitLine is set to
// the line on which the first one is laid out; otherwise it is left alone.
//
// Malformed text adds "fx too big", "fx too small", "tagx > 7", "tagx < 0"
// and "Bad ^p value" to diagnostics (may be null) and the layout goes on.
int LayoutEntry(const char* text, std::size_t size, int width, TextSize textSize, int maxLines,
                std::vector<LineRecord>* lines, int* firstHitLine, DiagnosticList* diagnostics);

inline int LayoutEntry(const std::string& text, int width, TextSize textSize, int maxLines,
                       std::vector<LineRecord>* lines, int* firstHitLine,
                       DiagnosticList* diagnostics) {
  return LayoutEntry(text.data(), text.size(), width, textSize, maxLines, lines, firstHitLine,
                     diagnostics);
}

}  // namespace lexvra

/*
 * Breaks entry text into line records in one forward pass, stepping back to the latest space or
 * hyphen when a glyph crosses the usable width. The walk keeps a pen position and a stack of fonts
 * for the open tags, because a glyph's width depends on the font in force. Ending a line replays
 * its text to find the tags open at the next line's start, then appends the next record, which the
 * walk goes on to fill. A closing record marks where the layout stopped.
 */
#include "presentation/Layout.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lexvra {
namespace {

constexpr int kFontSlots = 12;
constexpr int kTopFontLevel = kFontSlots - 1;
constexpr std::size_t kNoBreak = static_cast<std::size_t>(-1);

class Layouter {
 public:
  Layouter(const char* text, std::size_t end, int width, TextSize size, int maxLines,
           std::vector<LineRecord>* lines, int* firstHitLine, DiagnosticList* diagnostics)
      : m_text(text),
        m_end(end),
        m_usable(std::max(width, kMinLayoutWidth)),
        m_size(size),
        m_maxLines(std::max(maxLines, 1)),
        m_lines(lines),
        m_firstHitLine(firstHitLine),
        m_diagnostics(diagnostics) {
    m_fonts.fill(FontKind::Regular);
  }

  int Run();

 private:
  void Finish(std::size_t at, bool atLineBreak, int nextIndent);
  void OpenTag(int tag);
  void CloseTag();

  const char* m_text;
  std::size_t m_end;
  int m_usable;
  TextSize m_size;
  int m_maxLines;
  std::vector<LineRecord>* m_lines;
  int* m_firstHitLine;
  DiagnosticList* m_diagnostics;

  int m_x = 0;
  std::array<FontKind, kFontSlots> m_fonts;
  // Starts at 1, so one closing too many reaches slot 0, which stays Regular; a second one is
  // reported.
  int m_level = 1;
  FontKind m_font = FontKind::Regular;
  // Offset just after the latest space or hyphen of the current line. The saved level and fonts
  // below mean something only while this is set.
  std::size_t m_breakAt = kNoBreak;
  int m_breakLevel = 1;
  std::array<FontKind, kFontSlots> m_breakFonts;
  int m_continuationIndent = kContinuationIndent;
  // Set by the first phrases or phrasal-verbs tag and kept to the end of the text.
  bool m_inPhrases = false;
  bool m_phraseSense = false;
  int m_phraseSenseLevel = 0;
  // Counts finished lines, so it is also the index of the record being filled.
  int m_lineCount = 0;
  std::size_t m_firstHitAt = kNoBreak;
};

int Layouter::Run() {
  m_lines->assign(1, LineRecord());
  std::size_t pos = 0;
  while (pos < m_end && m_lineCount < m_maxLines) {
    const Element e = ReadElement(m_text, pos, m_end);
    switch (e.kind) {
      case ElementKind::LineBreak:
        pos = e.End();
        Finish(pos, true, 0);
        m_x = 0;
        continue;
      case ElementKind::HitStart:
        // A hit carried to the next line by a break is seen again there; the
        // line it ends up on is the one to report.
        if (m_firstHitAt == kNoBreak || m_firstHitAt == e.offset) {
          m_firstHitAt = e.offset;
          *m_firstHitLine = m_lineCount;
        }
        break;
      case ElementKind::Picture:
        m_x += ElementWidth(e, m_font, m_size);
        break;
      case ElementKind::Tab:
        // A tab places the next glyph n pixels from the left margin, as
        // drawing and click mapping do.
        m_x = e.value;
        break;
      case ElementKind::BadCode:
        Report(m_diagnostics, "Bad ^p value");
        break;
      case ElementKind::TagOpen:
        OpenTag(e.value);
        break;
      case ElementKind::TagClose:
        CloseTag();
        break;
      case ElementKind::Glyph: {
        const bool space = !e.IsSpecial() && e.value == ' ';
        // The break lies after the space or hyphen, which stays on the upper line. The fonts are
        // saved too, because tags between here and an overflow will be read again.
        if (space || (!e.IsSpecial() && e.value == '-')) {
          m_breakAt = e.End();
          m_breakLevel = m_level;
          m_breakFonts = m_fonts;
        }
        m_x += ElementWidth(e, m_font, m_size);
        // A space may hang past the edge. With 150 usable pixels, a glyph ending at 150 fits and
        // one ending at 151 wraps.
        if (m_x > m_usable && !space) {
          std::size_t at = e.offset;
          if (m_breakAt != kNoBreak) {
            at = m_breakAt;
            m_level = m_breakLevel;
            m_fonts = m_breakFonts;
            m_font = m_fonts[m_level];
          }
          // A line never ends before its first element, so every line takes
          // at least one.
          if (at > (*m_lines)[m_lineCount].start) {
            Finish(at, false, m_continuationIndent);
            m_x = m_continuationIndent;
            // Reading resumes at the break: if the d of "ab cd" overflows, the next line starts at
            // offset 3 and the c is measured again after the indent.
            pos = at;
            continue;
          }
        }
        break;
      }
      case ElementKind::Number:
      case ElementKind::HitEnd:
      case ElementKind::Skip:
        break;
    }
    pos = e.End();
  }
  // Finish has already appended the record after the last kept line.
  if (m_lineCount >= m_maxLines) return m_maxLines;
  LineRecord last;
  // Text that is a single line break gives two empty lines and three records.
  last.start = static_cast<uint32_t>(pos);
  m_lines->push_back(last);
  return m_lineCount + 1;
}

void Layouter::OpenTag(int tag) {
  if (tag == kTagPhrases || tag == kTagPhrasalVerbs) m_inPhrases = true;
  if (m_inPhrases && tag == kTagSense) {
    m_phraseSense = true;
    // The level before the push, which the matching closing returns to.
    m_phraseSenseLevel = m_level;
    m_continuationIndent = kPhraseSenseIndent;
  }
  m_font = TagStyleAt(tag).font;
  if (m_level < kTopFontLevel) {
    ++m_level;
    m_fonts[m_level] = m_font;
  } else {
    Report(m_diagnostics, "fx too big");
  }
}

void Layouter::CloseTag() {
  if (m_level == 0) {
    Report(m_diagnostics, "fx too small");
    return;
  }
  --m_level;
  m_font = m_fonts[m_level];
  if (m_phraseSense && m_level == m_phraseSenseLevel) {
    m_phraseSense = false;
    m_continuationIndent = kContinuationIndent;
  }
}

// Ends the current line at offset at. Run stacks fonts, not tag numbers, so the tags have to be
// recovered from the text.
void Layouter::Finish(std::size_t at, bool atLineBreak, int nextIndent) {
  const LineRecord& finished = (*m_lines)[m_lineCount];
  // Copying carries over tags opened on earlier lines. The reference must not be used after the
  // push_back below, which may move the records.
  LineRecord next = finished;
  // Replay the finished line's openings and closings to get the tags open
  // where the next line starts.
  int depth = finished.depth;
  for (std::size_t k = finished.start; k < at;) {
    const Element e = ReadElement(m_text, k, at);
    k = e.End();
    if (e.kind == ElementKind::TagOpen) {
      // Tags beyond the slots are counted but not stored; the count stops at 255 to fit its byte.
      if (depth < kLineTagSlots) next.tags[depth] = static_cast<uint8_t>(e.value);
      if (depth < 255) ++depth;
      if (depth > kLineTagsReadBack) Report(m_diagnostics, "tagx > 7");
    } else if (e.kind == ElementKind::TagClose) {
      if (depth > 0) {
        --depth;
      } else if (atLineBreak) {
        Report(m_diagnostics, "tagx < 0");
      }
    }
  }
  next.start = static_cast<uint32_t>(at);
  next.depth = static_cast<uint8_t>(depth);
  next.indent = static_cast<uint8_t>(nextIndent);
  ++m_lineCount;
  m_lines->push_back(next);
  // A break point left from the finished line would not lie past the new line's start.
  m_breakAt = kNoBreak;
}

}  // namespace

int LayoutEntry(const char* text, std::size_t size, int width, TextSize textSize, int maxLines,
                std::vector<LineRecord>* lines, int* firstHitLine, DiagnosticList* diagnostics) {
  // Line starts are 32-bit offsets.
  const std::size_t limit = std::min<std::size_t>(size, UINT32_MAX);
  std::size_t end = 0;
  while (end < limit && text[end] != '\0') ++end;
  int ignored = 0;
  Layouter layouter(text, end, width, textSize, maxLines, lines,
                    firstHitLine ? firstHitLine : &ignored, diagnostics);
  return layouter.Run();
}

}  // namespace lexvra

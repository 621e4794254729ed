#include "presentation/TerminalText.h"

#include "format/CharacterTable.h"
#include "presentation/ClickMap.h"
#include "presentation/DisplayText.h"
#include "presentation/DisplayWalker.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace lexvra {
namespace {

// Colour 0 is the terminal's own colour. Emit compares styles to write an escape only where the
// look changes.
struct Style {
  bool bold = false;
  bool underline = false;
  int colour = 0;
  bool operator==(const Style& o) const {
    return bold == o.bold && underline == o.underline && colour == o.colour;
  }
  bool operator!=(const Style& o) const { return !(*this == o); }
};

// One character or picture of a line. Its UTF-8 text lies in the renderer's
// text store, so a cell is a few plain values and lines copy cheaply: a long
// entry has tens of thousands of cells.
struct Cell {
  uint32_t offset = 0;  // of the text in the store
  uint32_t length = 0;
  Style style;
  int columns = 1;
  bool space = false;   // a place to wrap
  bool marker = false;  // sense number or bullet: continuation lines hang after it
};

using Line = std::vector<Cell>;

// Terminal columns of a UTF-8 string: one per code point, none for
// combining marks (U+0300..U+036F).
int Columns(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned cp = c;
    if (len == 2 && i + 1 < s.size()) cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
    if (!(cp >= 0x300 && cp <= 0x36F)) ++n;
    i += len;
  }
  return n;
}

// Some strings end in a space to set the picture off from what follows. The bullet branch of
// EntryToTerminalText cuts that byte off and adds a space cell instead; elsewhere it stays inside
// the cell and is no place to wrap. An empty result means that nothing is drawn.
const char* PictureString(int picture) {
  switch (picture) {
    case 1:
      return "\xE2\x88\xBF";  // ∿
    case 2:
      return "\xE2\x97\x90";  // ◐
    case 3:
      return "\xE2\x97\x8F";  // ●
    case 4:
      return "\xE2\x96\xB6 ";  // ▶
    case 5:
      return "\xE2\x89\x88";  // ≈
    case 6:
      return "\xE2\x96\xA0 ";  // ■
    case 7:
      return "\xC8\xBB";  // Ȼ
    case 8:
      return "C";
    case 9:
      return "\xE2\x80\xA1";  // ‡
    case 10:
      return "\xE2\x80\xA0";  // †
    case 11:
      return "GB";
    case 12:
      return "\xE2\x86\x92 ";  // →
    case kPictureInfo:
      return "\xE2\x84\xB9 ";  // ℹ
    case kPictureWarning:
      return "\xE2\x9A\xA0 ";  // ⚠
    case kPictureMasculine:
      return "\xC2\xBA";  // º
    case kPictureFeminine:
      return "\xC2\xAA";  // ª
    case kPictureCircledS:
      return "\xE2\x93\x88";  // Ⓢ
    default:
      return "";
  }
}

class Renderer {
 public:
  Renderer(const TerminalOptions& options, std::size_t textSize) : m_options(options), m_text(" ") {
    m_text.reserve(textSize + 1);
    m_lines.emplace_back();
  }

  void Add(std::string_view text, Style style, bool marker = false) {
    Cell cell;
    cell.space = text == " ";
    // Every space shares the store's first byte.
    cell.offset = cell.space ? 0 : uint32_t(m_text.size());
    cell.length = uint32_t(text.size());
    if (!cell.space) m_text.append(text);
    cell.style = style;
    cell.columns = text.size() == 1 ? 1 : Columns(text);
    cell.marker = marker;
    m_lines.back().push_back(cell);
    m_column += cell.columns;
  }
  void Spaces(int n, bool marker = false) {
    for (int k = 0; k < n; ++k) Add(" ", Style(), marker);
  }
  void Break() {
    m_lines.emplace_back();
    m_column = 0;
    m_pendingBreak = false;
  }
  // Ends the line before the next text, unless a line break comes first.
  void BreakBeforeNext() { m_pendingBreak = true; }
  void TakePendingBreak() {
    if (m_pendingBreak) Break();
  }
  bool LineHasText() const {
    for (const Cell& c : m_lines.back()) {
      if (!c.space) return true;
    }
    return false;
  }
  bool EndsWithSpace() const { return !m_lines.back().empty() && m_lines.back().back().space; }
  int Column() const { return m_column; }

  std::string Finish();

 private:
  void Emit(const Line& line, std::string* out) const;
  // The line cut into lines of at most the width; empty when it fits as it is.
  std::vector<Line> Wrap(const Line& line) const;

  TerminalOptions m_options;
  std::string m_text;  // the cells' text, a space first
  std::vector<Line> m_lines;
  int m_column = 0;
  bool m_pendingBreak = false;
};

std::vector<Line> Renderer::Wrap(const Line& line) const {
  std::vector<Line> out;
  const int width = m_options.width;
  int total = 0;
  for (const Cell& c : line) total += c.columns;
  if (width <= 0 || total <= width) return out;
  // Continuation lines hang under the text after the line's indent and its
  // sense number or bullet.
  int hang = 0;
  for (const Cell& c : line) {
    if (!c.space && !c.marker) break;
    hang += c.columns;
  }
  if (hang > width / 2) hang = 0;
  std::size_t i = 0;
  Line current;
  int column = 0;
  while (i < line.size()) {
    // The next word and the spaces before it.
    std::size_t j = i;
    int spaces = 0, word = 0;
    while (j < line.size() && line[j].space) spaces += line[j++].columns;
    const std::size_t wordStart = j;
    while (j < line.size() && !line[j].space) word += line[j++].columns;
    if (column > hang && column + spaces + word > width) {
      out.push_back(current);
      current.assign(static_cast<std::size_t>(hang), Cell{0, 1, Style(), 1, true, false});
      column = hang;
      current.insert(current.end(), line.begin() + wordStart, line.begin() + j);
      column += word;
    } else {
      current.insert(current.end(), line.begin() + i, line.begin() + j);
      column += spaces + word;
    }
    i = j;
  }
  out.push_back(current);
  return out;
}

void Renderer::Emit(const Line& line, std::string* out) const {
  std::size_t end = line.size();
  while (end > 0 && line[end - 1].space) --end;
  Style current;
  for (std::size_t k = 0; k < end; ++k) {
    const Cell& c = line[k];
    if (m_options.colour && c.style != current) {
      out->append("\x1b[0");
      if (c.style.bold) out->append(";1");
      if (c.style.underline) out->append(";4");
      static const char* const kColours[] = {"", ";34", ";31", ";35", ";32"};
      if (c.style.colour > 0 && c.style.colour < 5) out->append(kColours[c.style.colour]);
      out->append("m");
      current = c.style;
    }
    out->append(m_text, c.offset, c.length);
  }
  if (m_options.colour && current != Style()) out->append("\x1b[0m");
  out->push_back('\n');
}

std::string Renderer::Finish() {
  std::string out;
  out.reserve(m_text.size() + m_text.size() / 4);
  bool lastBlank = true;  // drops leading blank lines and runs of them
  const auto emit = [&](const Line& line) {
    bool blank = true;
    for (const Cell& c : line) blank = blank && c.space;
    if (blank && lastBlank) return;
    lastBlank = blank;
    Emit(line, &out);
  };
  for (const Line& logical : m_lines) {
    const std::vector<Line> wrapped = Wrap(logical);
    if (wrapped.empty()) emit(logical);
    for (const Line& line : wrapped) emit(line);
  }
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') {
    out.pop_back();
  }
  if (out.empty()) out.push_back('\n');
  return out;
}

Style StyleOf(const WalkStep& step) {
  Style s;
  s.bold = step.font == FontKind::Bold || step.font == FontKind::BoldUnderlined;
  s.underline = step.font == FontKind::BoldUnderlined;
  s.colour = step.colour;
  return s;
}

}  // namespace

std::string EntryToTerminalText(const char* text, std::size_t size, const TerminalOptions& options,
                                DiagnosticList* diagnostics) {
  const std::string display = ToDisplayText(text, size, diagnostics);
  std::vector<LineRecord> whole(2);
  whole[1].start = static_cast<uint32_t>(display.size());
  LineWalker walker(display.data(), display.size(), whole, 0, TextSize::Normal);
  Renderer r(options, display.size());
  Style bold;
  bold.bold = true;
  // The tags open, to know which one a "}" closes.
  std::vector<int> open;
  bool pronounced = false;
  // A headword's speaker is printed after its homograph number ("who1
  // [sound 38956]"), which the entry puts after the speaker.
  std::string heldSound;
  Style heldStyle;
  auto printHeldSound = [&] {
    if (heldSound.empty()) return;
    if (!r.EndsWithSpace()) r.Spaces(1);
    r.Add(heldSound, heldStyle);
    heldSound.clear();
  };
  WalkStep step;
  while (walker.Next(&step)) {
    const Element& e = step.element;
    const bool inHomograph = !open.empty() && open.back() == kTagHomograph;
    // (A closing brace prints nothing.)
    const bool homographPart =
        e.kind == ElementKind::TagClose ||
        (e.kind == ElementKind::TagOpen && e.value == kTagHomograph) ||
        (inHomograph && (e.kind == ElementKind::Glyph || e.kind == ElementKind::Picture));
    if (!homographPart) printHeldSound();
    if (e.kind == ElementKind::LineBreak) {
      r.Break();
      continue;
    }
    if (e.kind == ElementKind::TagOpen) {
      open.push_back(e.value);
      if (e.value == kTagPronunciation && !pronounced) {
        // The head's pronunciation gets a line of its own; those of a part
        // of speech or a spelling said otherwise stay beside it.
        pronounced = true;
        r.TakePendingBreak();
        if (r.LineHasText()) r.Break();
      } else if (e.value == kTagPronunciation) {
        if (r.LineHasText() && !r.EndsWithSpace()) r.Spaces(1);
      } else if ((e.value == kTagSounded || e.value == kTagSoundedBold) && r.LineHasText() &&
                 !r.EndsWithSpace()) {
        r.Spaces(1);
      }
      continue;
    }
    if (e.kind == ElementKind::TagClose) {
      if (!open.empty()) open.pop_back();
      continue;
    }
    if (e.kind != ElementKind::Tab && e.kind != ElementKind::Picture &&
        e.kind != ElementKind::Glyph) {
      continue;
    }
    r.TakePendingBreak();
    switch (e.kind) {
      case ElementKind::Tab: {
        // Tabs are pixel positions: about eight pixels to a column.
        const int column = (e.value + 4) / 8;
        r.Spaces(column > r.Column() ? column - r.Column() : 1, true);
        break;
      }
      case ElementKind::Picture: {
        const int p = e.value;
        if (p >= kPictureFirstSense && p < kPictureFirstSense + kMaxBoxedSense) {
          r.Add(std::to_string(p - kPictureFirstSense + 1) + ".", bold, true);
          r.Spaces(1, true);
        } else if (p >= kPictureFirstHeading && p < kPictureFirstHeading + 8) {
          // Section headings stand on a line of their own, in capitals.
          std::string word = PictureText(p);
          for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          if (p == kPictureFirstHeading + 6) word = "COMPOS\xC3\x89";
          r.Add(word, bold);
          r.BreakBeforeNext();
        } else if (p == kPictureSpeaker) {
          int32_t sound = 0;
          if (ClickedNumber(display.data(), display.size(), e, &sound)) {
            heldStyle = StyleOf(step);
            heldStyle.bold = false;
            heldStyle.underline = false;
            heldSound = "[sound " + std::to_string(sound) + "]";
          }
        } else if (p >= kPictureFirstLetter && p < kPictureFirstLetter + 15) {
          r.Add(std::string("(") + char('A' + p - kPictureFirstLetter) + ")", bold, true);
          r.Spaces(1, true);
        } else if (p >= kPictureFirstDigit && p < kPictureFirstDigit + 10) {
          const char digit = char('0' + p - kPictureFirstDigit);
          r.Add(std::string_view(&digit, 1), StyleOf(step));
        } else if (p >= kPictureFirstBoldDigit && p < kPictureFirstBoldDigit + 10) {
          const char digit = char('0' + p - kPictureFirstBoldDigit);
          r.Add(std::string_view(&digit, 1), bold, true);
        } else if (p >= kPictureFirstOrdinal && p < kPictureFirstOrdinal + 9) {
          r.Add(PictureText(p), StyleOf(step));
        } else if (p == kPictureIndent) {
          r.Spaces(3, true);
        } else if (p == kPictureSquareBullet || p == 4 || p == kPictureArrow) {
          std::string s = PictureString(p);
          r.Add(s.substr(0, s.size() - 1), StyleOf(step), true);
          r.Spaces(1, true);
        } else {
          const std::string s = PictureString(p);
          if (!s.empty()) r.Add(s, StyleOf(step));
        }
        break;
      }
      default: {
        if (e.IsSpecial()) {
          if (e.specialRow < 0) {
            r.Add("?", StyleOf(step));
          } else {
            const SpecialChar& sc = SpecialCharAt(e.specialRow);
            const bool lowered = std::strcmp(sc.drawNote, "lowered-e") == 0;
            r.Add(lowered ? "\xE2\x82\x91" : sc.shows, StyleOf(step));  // ₑ
          }
        } else if (e.value == kBoxGlyph) {
          r.Add("\xEF\xBF\xBD", StyleOf(step));  // replacement character
        } else if (e.value >= 32) {
          Style s = StyleOf(step);
          if (e.value == ' ') s.underline = false;
          const char c = static_cast<char>(e.value);
          r.Add(std::string_view(&c, 1), s);
        }
        break;
      }
    }
  }
  printHeldSound();
  return r.Finish();
}

}  // namespace lexvra

/*
 * Parses Rich Text Format bytes in one forward pass. Step looks at the next byte: braces push and
 * pop a copy of the formatting state, a backslash leads to a control word or symbol, and other
 * bytes go to Byte, which feeds the font table, the colour table or, through the font's character
 * set, Emit. Emit appends to the paragraph being built, and EndParagraph moves that into the
 * document. Fonts and colours are looked up as each character is emitted, so the tables must come
 * before the text that uses them. Web addresses are marked last, over finished paragraphs.
 */
#include "presentation/RtfReader.h"

#include "format/Codepage.h"
#include "presentation/RtfCharsets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lexvra {
namespace {

// A longer word is cut to this length and so matches nothing: the words compared here are all
// shorter.
constexpr int kMaxWordLength = 32;
constexpr int kMaxFontName = 64;
constexpr int32_t kMaxParameter = 1000000000;
constexpr int kMaxIndent = 31680;  // 22 inches in twips
constexpr int kMinHalfPoints = 2, kMaxHalfPoints = 400;
constexpr int kMaxRaise = 200;
constexpr int kMaxSkip = 8;

enum class Destination : uint8_t { Text, FontTable, ColourTable, Skip };
enum class Charset : uint8_t { Text, Symbol, Wingdings };

// What a closing brace restores. OpenGroup copies the whole struct and CloseGroup drops the copy,
// so a change made inside a group ends with it.
struct GroupState {
  Destination dest = Destination::Text;
  bool bold = false, italic = false, underline = false;
  int colour = 0;  // colour table index; 0 is the automatic colour
  int font = 0;
  int halfPoints = 24;
  int raise = 0;
  int skip = 1;  // \uc: characters that stand for a \u character
  int firstIndent = 0, leftIndent = 0, rightIndent = 0;
  int tabCount = 0;
  // Only the first tabCount entries count; AddTab keeps them ascending and distinct.
  std::array<int, kRtfMaxTabs> tabs{};
};

struct Font {
  int number = 0;
  std::string name;
  Charset charset = Charset::Text;
};

struct ColourEntry {
  RtfColour colour;
  bool defined = false;  // an entry without values is the automatic colour
};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
int Clamp(int32_t v, int lo, int hi) {
  return static_cast<int>(std::min<int32_t>(std::max<int32_t>(v, lo), hi));
}

// Destinations whose content is not text of the document.
bool IsSkippedDestination(const char* word) {
  // A match hides the group up to its closing brace, inner groups included, as they inherit the
  // state. A field's instruction is listed but not its result: in {\field{\fldinst A}{\fldrslt B}}
  // the B stays as text.
  static const char* const kSkipped[] = {
      "stylesheet",
      "info",
      "pict",
      "object",
      "header",
      "headerl",
      "headerr",
      "headerf",
      "footer",
      "footerl",
      "footerr",
      "footerf",
      "footnote",
      "annotation",
      "fldinst",
      "listtable",
      "listoverridetable",
      "revtbl",
      "rsidtbl",
      "generator",
      "themedata",
      "colorschememapping",
      "datastore",
      "latentstyles",
      "xmlnstbl",
      "filetbl",
      "pgdsctbl",
      "bkmkstart",
      "bkmkend",
      "txe",
      "xe",
      "tc",
      "private",
      "userprops",
      "nonshppict",
      "shppict",
      "mmathPr",
      "ftnsep",
      "ftnsepc",
      "aftnsep",
      "aftnsepc",
      "template",
      "operator",
      "author",
      "title",
      "subject",
      "keywords",
      "comment",
      "doccomm",
      "company",
  };
  for (const char* name : kSkipped) {
    if (std::strcmp(word, name) == 0) return true;
  }
  return false;
}

// Code page 1252; its five undefined bytes answer U+FFFD.
char16_t Cp1252ToChar(uint8_t b) {
  // Byte 0 is tested apart because 0 is its genuine code point, not the sign of an undefined byte.
  const uint32_t c = Cp1252ToCodepoint(b);
  return c == 0 && b != 0 ? kReplacementChar : static_cast<char16_t>(c);
}

// Both the charset number 2 and the exact name are needed; a font with charset 2 and another name
// has its bytes read as code page 1252.
Charset CharsetOfFont(const std::string& name, int charset) {
  if (charset != 2) return Charset::Text;
  if (name == "Symbol") return Charset::Symbol;
  if (name == "Wingdings") return Charset::Wingdings;
  return Charset::Text;
}

// Good for one Run, which moves the result out. The input is not copied, so it must outlive the
// reader.
class Reader {
 public:
  Reader(const char* data, std::size_t size) : m_data(data), m_end(size) {
    m_stack.reserve(kRtfMaxDepth);
  }

  RtfDocument Run() {
    // The bottom state is the document's group when the text starts with
    // one; otherwise text is read as if it were inside one.
    m_stack.push_back(GroupState{});
    while (m_pos < m_end && (m_data[m_pos] == ' ' || m_data[m_pos] == '\r' ||
                             m_data[m_pos] == '\n' || m_data[m_pos] == '\t')) {
      ++m_pos;
    }
    if (m_pos < m_end && m_data[m_pos] == '{') {
      // Nothing is pushed: the bottom state serves as this group, so its closing brace finds a
      // single state on the stack and ends the reading.
      m_documentGroup = true;
      ++m_pos;
    }
    while (m_pos < m_end && !m_done) Step();
    // A high surrogate may still be held here. It must go in before the test for runs, or a last
    // paragraph made of just that half would be lost.
    FlushSurrogate();
    if (!m_paragraph.runs.empty()) EndParagraph();
    MarkWebAddresses(&m_doc);
    return std::move(m_doc);
  }

 private:
  GroupState& State() { return m_stack.back(); }

  void Step() {
    const char c = m_data[m_pos];
    switch (c) {
      case '{':
        ++m_pos;
        m_skipCount = 0;
        OpenGroup();
        return;
      case '}':
        ++m_pos;
        m_skipCount = 0;
        CloseGroup();
        return;
      case '\\':
        ControlSequence();
        return;
      // Raw line breaks are layout, not text, and do not use up the skip count.
      case '\r':
      case '\n':
        ++m_pos;
        return;
      default:
        ++m_pos;
        if (Skipping()) return;
        Byte(static_cast<uint8_t>(c));
        return;
    }
  }

  void OpenGroup() {
    // Past the limit a brace is only counted, and what it encloses uses and changes the top state.
    // With 64 states stored, the next "{" makes m_overflow 1 and its "}" brings it back to 0
    // without a pop.
    if (static_cast<int>(m_stack.size()) >= kRtfMaxDepth) {
      ++m_overflow;
      return;
    }
    if (State().dest == Destination::FontTable) CommitFont();
    m_stack.push_back(m_stack.back());
  }

  void CloseGroup() {
    if (m_overflow > 0) {
      --m_overflow;
      return;
    }
    if (m_stack.size() <= 1) {
      // The document's group closes: the document ends. Without one, a
      // stray brace is dropped.
      if (m_documentGroup) m_done = true;
      return;
    }
    // A font entry may end with its group instead of a semicolon.
    if (State().dest == Destination::FontTable) CommitFont();
    m_stack.pop_back();
  }

  bool Skipping() {
    if (m_skipCount <= 0) return false;
    --m_skipCount;
    return true;
  }

  void ControlSequence() {
    ++m_pos;  // the backslash
    if (m_pos >= m_end) return;
    const char c = m_data[m_pos];
    if (!IsLetter(c)) {
      ++m_pos;
      ControlSymbol(c);
      return;
    }
    char word[kMaxWordLength + 1];
    int length = 0;
    while (m_pos < m_end && IsLetter(m_data[m_pos])) {
      if (length < kMaxWordLength) word[length++] = m_data[m_pos];
      ++m_pos;
    }
    word[length] = '\0';
    bool hasParameter = false;
    bool negative = false;
    int32_t parameter = 0;
    // The minus belongs to the parameter only before a digit; otherwise it stays in the input and
    // is read as text.
    if (m_pos + 1 < m_end && m_data[m_pos] == '-' && IsDigit(m_data[m_pos + 1])) {
      negative = true;
      ++m_pos;
    }
    // The largest value that still takes a digit is 99999999, giving at most 999999999. One more
    // digit gives kMaxParameter, which then stays however many digits follow.
    while (m_pos < m_end && IsDigit(m_data[m_pos])) {
      hasParameter = true;
      // Saturates: the limit is far below the overflow of int32_t.
      parameter = parameter <= (kMaxParameter - 9) / 10 ? parameter * 10 + (m_data[m_pos] - '0')
                                                        : kMaxParameter;
      ++m_pos;
    }
    if (negative) parameter = -parameter;
    // One space ends the word and is not text, but a second one is: "\b  x" yields " x".
    if (m_pos < m_end && m_data[m_pos] == ' ') ++m_pos;
    if (Skipping()) return;
    ControlWord(word, hasParameter, parameter);
  }

  void ControlSymbol(char c) {
    if (c == '\'') {
      // Two hex digits; an escape cut short is dropped with the digit it has.
      int value = 0, digits = 0;
      while (digits < 2 && m_pos < m_end && HexValue(m_data[m_pos]) >= 0) {
        value = value * 16 + HexValue(m_data[m_pos++]);
        ++digits;
      }
      // Skipping is asked first, so that an escape cut short uses up a unit as well.
      if (Skipping() || digits < 2) return;
      Byte(static_cast<uint8_t>(value));
      return;
    }
    if (Skipping()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Byte(static_cast<uint8_t>(c));
        return;
      case '~':
        Emit(0x00A0);
        return;
      case '_':
        Emit(0x2011);
        return;
      case '*':
        // Every ignorable destination is one this reader does not use.
        State().dest = Destination::Skip;
        return;
      // Backslash, CR, LF ends one paragraph, not two: Step drops the LF that is left over.
      case '\n':
      case '\r':
        EndParagraph();
        return;
      case '\t':
        Emit(u'\t');
        return;
      default:
        // \- (optional hyphen), \| and other symbols show nothing.
        return;
    }
  }

  void ControlWord(const char* w, bool has, int32_t n) {
    GroupState& s = State();
    auto is = [w](const char* name) { return std::strcmp(w, name) == 0; };
    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !has || n != 0;

    // Destinations.
    if (is("fonttbl")) {
      s.dest = Destination::FontTable;
      m_pendingFont = Font{};
      return;
    }
    if (is("colortbl")) {
      s.dest = Destination::ColourTable;
      m_pendingColour = ColourEntry{};
      return;
    }
    if (IsSkippedDestination(w)) {
      s.dest = Destination::Skip;
      return;
    }
    if (s.dest == Destination::Skip) return;
    if (s.dest == Destination::FontTable) {
      if (is("f")) {
        CommitFont();
        m_pendingFont.number = n;
      } else if (is("fcharset")) {
        m_pendingCharsetNumber = n;
      }
      return;
    }
    if (s.dest == Destination::ColourTable) {
      const uint8_t v = static_cast<uint8_t>(Clamp(n, 0, 255));
      if (is("red")) {
        m_pendingColour.colour.r = v;
        m_pendingColour.defined = true;
      } else if (is("green")) {
        m_pendingColour.colour.g = v;
        m_pendingColour.defined = true;
      } else if (is("blue")) {
        m_pendingColour.colour.b = v;
        m_pendingColour.defined = true;
      }
      return;
    }

    // Character and paragraph formatting, and the words that stand for
    // characters.
    if (is("b")) {
      s.bold = on;
    } else if (is("i")) {
      s.italic = on;
    } else if (is("ul")) {
      s.underline = on;
    } else if (is("ulnone")) {
      s.underline = false;
    } else if (is("cf")) {
      // The upper bound is one past the last index the table can hold, so a number that is too
      // large ends up as the automatic colour in Format instead of borrowing the last entry's.
      s.colour = Clamp(n, 0, kRtfMaxColours);
    } else if (is("f")) {
      s.font = n;
    } else if (is("fs")) {
      s.halfPoints = has ? Clamp(n, kMinHalfPoints, kMaxHalfPoints) : 24;
    } else if (is("up")) {
      s.raise = has ? Clamp(n, -kMaxRaise, kMaxRaise) : 6;
    } else if (is("dn")) {
      s.raise = has ? -Clamp(n, -kMaxRaise, kMaxRaise) : -6;
    } else if (is("plain")) {
      s.bold = s.italic = s.underline = false;
      s.colour = 0;
      s.font = m_defaultFont;
      s.halfPoints = 24;
      s.raise = 0;
    } else if (is("uc")) {
      s.skip = Clamp(n, 0, kMaxSkip);
    } else if (is("u")) {
      int32_t v = n;
      // The parameter is a signed 16-bit number: -3913 becomes 61623, which is U+F0B7. What is
      // still outside 0..0xFFFF shows as U+FFFD.
      if (v < 0) v += 65536;
      if (v < 0 || v > 0xFFFF) {
        Emit(kReplacementChar);
      } else {
        UnicodeChar(static_cast<char16_t>(v));
      }
      m_skipCount = s.skip;
    } else if (is("deff")) {
      m_defaultFont = n;
      // The bottom state and the current group take the new default at once; groups opened from
      // them copy it.
      m_stack.front().font = n;
      s.font = n;
    } else if (is("pard")) {
      s.firstIndent = s.leftIndent = s.rightIndent = 0;
      s.tabCount = 0;
    } else if (is("fi")) {
      s.firstIndent = Clamp(n, -kMaxIndent, kMaxIndent);
    } else if (is("li")) {
      s.leftIndent = Clamp(n, -kMaxIndent, kMaxIndent);
    } else if (is("ri")) {
      s.rightIndent = Clamp(n, -kMaxIndent, kMaxIndent);
    } else if (is("tx")) {
      AddTab(&s, Clamp(n, 0, kMaxIndent));
    } else if (is("par") || is("sect") || is("page") || is("row")) {
      EndParagraph();
    } else if (is("line")) {
      Emit(0x2028);
    } else if (is("tab") || is("cell")) {
      // With \row ending the paragraph, a table row reads as one paragraph with a tab after each
      // cell.
      Emit(u'\t');
    } else if (is("emdash")) {
      Emit(0x2014);
    } else if (is("endash")) {
      Emit(0x2013);
    } else if (is("bullet")) {
      Emit(0x2022);
    } else if (is("lquote")) {
      Emit(0x2018);
    } else if (is("rquote")) {
      Emit(0x2019);
    } else if (is("ldblquote")) {
      Emit(0x201C);
    } else if (is("rdblquote")) {
      Emit(0x201D);
    } else if (is("emspace") || is("enspace") || is("qmspace")) {
      Emit(u' ');
    }
  }

  static void AddTab(GroupState* s, int twips) {
    auto* begin = s->tabs.begin();
    auto* end = begin + s->tabCount;
    auto* at = std::lower_bound(begin, end, twips);
    if (at != end && *at == twips) return;
    if (s->tabCount >= kRtfMaxTabs) return;
    // Adding 1440 to 720, 2880 moves 2880 up one place and gives 720, 1440, 2880. The test for a
    // full array comes before this, so the shift stays inside it.
    std::copy_backward(at, end, end + 1);
    *at = twips;
    ++s->tabCount;
  }

  // A byte of text in the current font's character set.
  void Byte(uint8_t b) {
    GroupState& s = State();
    if (s.dest == Destination::FontTable) {
      if (b == ';') {
        CommitFont();
      } else if (m_pendingFont.name.size() < kMaxFontName && b >= 0x20) {
        m_pendingFont.name.push_back(static_cast<char>(b));
      }
      return;
    }
    if (s.dest == Destination::ColourTable) {
      if (b == ';') {
        // Entries past the limit are dropped, so the indices of those kept still match the \cf
        // numbers. An empty entry is stored too, as it takes up a number.
        if (static_cast<int>(m_colours.size()) < kRtfMaxColours)
          m_colours.push_back(m_pendingColour);
        m_pendingColour = ColourEntry{};
      }
      return;
    }
    if (s.dest != Destination::Text) return;
    switch (CurrentCharset()) {
      case Charset::Symbol:
        EmitSymbol(SymbolToUnicode(b));
        return;
      case Charset::Wingdings:
        EmitSymbol(WingdingsToUnicode(b));
        return;
      case Charset::Text:
        Emit(Cp1252ToChar(b));
        return;
    }
  }

  void UnicodeChar(char16_t c) {
    // Symbol fonts reached through \u name their bytes in U+F020..U+F0FF.
    const Charset charset = CurrentCharset();
    if (charset != Charset::Text && c >= 0xF020 && c <= 0xF0FF) {
      // U+F0B7 gives byte 0xB7, which is then looked up just as if it had come as \'b7.
      const uint8_t b = static_cast<uint8_t>(c & 0xFF);
      EmitSymbol(charset == Charset::Symbol ? SymbolToUnicode(b) : WingdingsToUnicode(b));
      return;
    }
    Emit(c);
  }

  Charset CurrentCharset() const {
    const Font* font = FindFont(m_stack.back().font);
    return font ? font->charset : Charset::Text;
  }

  // Null for a number the table does not define; callers then read code page 1252 and leave the
  // run's font name empty.
  const Font* FindFont(int number) const {
    for (const Font& f : m_fonts) {
      if (f.number == number) return &f;
    }
    return nullptr;
  }

  void CommitFont() {
    // Called wherever an entry can end, so often nothing is pending: after "Arial;" the closing
    // brace calls again and stops here.
    if (m_pendingFont.name.empty() && m_pendingCharsetNumber < 0) return;
    std::string name = m_pendingFont.name;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    // The character set is chosen by the trimmed name, and before the pending values are cleared.
    Font font{m_pendingFont.number, name, CharsetOfFont(name, m_pendingCharsetNumber)};
    m_pendingFont = Font{};
    m_pendingCharsetNumber = -1;
    if (FindFont(font.number) != nullptr) return;  // the first definition holds
    if (static_cast<int>(m_fonts.size()) < kRtfMaxFonts) m_fonts.push_back(std::move(font));
  }

  // A character from a symbol font, shown in the default font.
  void EmitSymbol(char16_t c) { Emit(c, /*defaultFont=*/true); }

  void Emit(char16_t c, bool defaultFont = false) {
    if (State().dest != Destination::Text) return;
    if (c >= 0xD800 && c <= 0xDBFF) {
      FlushSurrogate();
      m_highSurrogate = c;
      // The pair takes the formatting in force at its first half, even if that changes before the
      // second.
      m_highFormat = Format(defaultFont);
      return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
      if (m_highSurrogate != 0) {
        const char16_t pair[2] = {m_highSurrogate, c};
        m_highSurrogate = 0;
        AppendText(&m_paragraph, m_highFormat, std::u16string(pair, 2));
      } else {
        AppendText(&m_paragraph, Format(defaultFont), std::u16string(1, kReplacementChar));
      }
      return;
    }
    // Done even when c itself is dropped below, so two halves on either side of a dropped
    // character do not join.
    FlushSurrogate();
    if ((c < 0x20 && c != u'\t') || c == 0x7F || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1) {
      return;
    }
    AppendText(&m_paragraph, Format(defaultFont), std::u16string(1, c));
  }

  void FlushSurrogate() {
    if (m_highSurrogate == 0) return;
    m_highSurrogate = 0;
    AppendText(&m_paragraph, m_highFormat, std::u16string(1, kReplacementChar));
  }

  RtfRun Format(bool defaultFont) const {
    const GroupState& s = m_stack.back();
    RtfRun run;
    run.bold = s.bold;
    run.italic = s.italic;
    run.underline = s.underline;
    if (s.colour > 0 && s.colour < static_cast<int>(m_colours.size()) &&
        m_colours[static_cast<std::size_t>(s.colour)].defined) {
      run.hasColour = true;
      run.colour = m_colours[static_cast<std::size_t>(s.colour)].colour;
    }
    const Font* font = FindFont(defaultFont ? m_defaultFont : s.font);
    // A symbol font's name is left out because its characters are already Unicode; the run then
    // has the default font.
    if (font != nullptr && font->charset == Charset::Text) run.font = font->name;
    run.halfPoints = s.halfPoints;
    run.raise = s.raise;
    return run;
  }

  void EndParagraph() {
    // Puts a held half into the paragraph it belongs to, not the next one.
    FlushSurrogate();
    const GroupState& s = m_stack.back();
    if (s.dest != Destination::Text) return;
    m_paragraph.firstIndent = s.firstIndent;
    m_paragraph.leftIndent = s.leftIndent;
    m_paragraph.rightIndent = s.rightIndent;
    m_paragraph.tabs.assign(s.tabs.begin(), s.tabs.begin() + s.tabCount);
    m_doc.paragraphs.push_back(std::move(m_paragraph));
    // A moved-from paragraph may keep its old values, so the next one starts from a fresh object.
    m_paragraph = RtfParagraph{};
  }

  const char* m_data;
  std::size_t m_end;
  std::size_t m_pos = 0;
  bool m_done = false;
  bool m_documentGroup = false;
  int m_overflow = 0;  // braces opened beyond the depth limit
  int m_skipCount = 0;
  int m_defaultFont = 0;
  // Holds at least the bottom state while Run reads, and at most kRtfMaxDepth.
  std::vector<GroupState> m_stack;
  std::vector<Font> m_fonts;
  Font m_pendingFont;
  // -1 while no \fcharset is pending.
  int m_pendingCharsetNumber = -1;
  std::vector<ColourEntry> m_colours;
  ColourEntry m_pendingColour;
  // 0 when no half is held; m_highFormat has meaning only otherwise.
  char16_t m_highSurrogate = 0;
  RtfRun m_highFormat;
  RtfDocument m_doc;
  RtfParagraph m_paragraph;
};

}  // namespace

RtfDocument ReadRtf(const char* data, std::size_t size) {
  // A null pointer reads as empty input whatever the size says, and gives a document without
  // paragraphs.
  if (data == nullptr) size = 0;
  return Reader(data, size).Run();
}

}  // namespace lexvra

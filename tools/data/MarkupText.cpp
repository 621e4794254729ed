/*
 * Turns source text into entry-markup bytes, builds tags, and reads finished markup back for
 * checking, ordering and searching. Conversion decodes UTF-8 one character at a time, picks a
 * markup form for it, then tidies spaces over the whole result. One table of reserved bytes serves
 * both the conversion and the entry check, so the two agree on what needs escaping. The character
 * map is built on first use and shared by the conversion and the code lookup. The check, the
 * plain-text reading and the tag search all step through text by the tokens ReadMarkupToken
 * returns.
 */
#include "tools/data/MarkupText.h"

#include "format/CharacterTable.h"
#include "format/MarkupReader.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace lexvra::data {
namespace {

// Decodes one UTF-8 character at text[*i], advancing *i. Malformed bytes
// come back as 0xFFFD, one byte at a time.
uint32_t NextCodePoint(std::string_view text, std::size_t* i) {
  const unsigned char c = static_cast<unsigned char>(text[*i]);
  // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so 2 bytes. A continuation byte
  // (0x80 to 0xBF) matches no pattern and gives 0.
  std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // The size test comes before the loop below reads further bytes, so a character cut off at the
  // end of text is never read past it.
  if (len == 0 || *i + len > text.size()) {
    ++*i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char d = static_cast<unsigned char>(text[*i + k]);
    if ((d >> 6) != 2) {
      // Step over the lead byte only, so that the byte that broke the sequence is decoded afresh
      // and an ASCII character there is not lost.
      ++*i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (d & 0x3F);
  }
  *i += len;
  return cp;
}

// Builds the key that AppendCodePoint looks up, since ShowsToRow is keyed by UTF-8 bytes and not
// by number: 0xE9 becomes C3 A9.
std::string EncodeUtf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xF0 | (cp >> 18));
    s += char(0x80 | ((cp >> 12) & 0x3F));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

// Character shown -> row, for the single characters the table shows. Letters
// win over symbols, the first row wins among equals; the pronunciation
// alphabet is left out, since running text never uses it.
const std::unordered_map<std::string, int>& ShowsToRow() {
  static std::unordered_map<std::string, int> map;
  static std::once_flag once;
  // The map is filled once even when several threads ask at the same time, and is not changed
  // afterwards, so callers may keep the reference and read it without a lock.
  std::call_once(once, [] {
    for (char pass : {kKindLetter, kKindSymbol}) {
      for (int row = 0; row < kSpecialCharCount; ++row) {
        const SpecialChar& c = SpecialCharAt(row);
        if (c.kind != pass || c.drawNote[0] != '\0') continue;
        std::string_view shows = c.shows;
        std::size_t i = 0;
        if (shows.empty()) continue;
        uint32_t cp = NextCodePoint(shows, &i);
        if (i != shows.size() || cp < 0x80) continue;  // several characters, or ASCII
        // emplace leaves an existing key alone; together with the order of the passes this gives
        // letters, and then earlier rows, their precedence.
        map.emplace(std::string(shows), row);
      }
    }
  });
  return map;
}

// Base letters of Latin-1 and Latin Extended-A letters (U+00C0..U+017F),
// for accented letters the table has no code for. "" drops the character.
const char* const kLatinBase[] = {
    // C0..CF
    "A",
    "A",
    "A",
    "A",
    "A",
    "A",
    "AE",
    "C",
    "E",
    "E",
    "E",
    "E",
    "I",
    "I",
    "I",
    "I",
    // D0..DF
    "D",
    "N",
    "O",
    "O",
    "O",
    "O",
    "O",
    "x",
    "O",
    "U",
    "U",
    "U",
    "U",
    "Y",
    "Th",
    "ss",
    // E0..EF
    "a",
    "a",
    "a",
    "a",
    "a",
    "a",
    "ae",
    "c",
    "e",
    "e",
    "e",
    "e",
    "i",
    "i",
    "i",
    "i",
    // F0..FF
    "d",
    "n",
    "o",
    "o",
    "o",
    "o",
    "o",
    "",
    "o",
    "u",
    "u",
    "u",
    "u",
    "y",
    "th",
    "y",
    // 100..10F
    "A",
    "a",
    "A",
    "a",
    "A",
    "a",
    "C",
    "c",
    "C",
    "c",
    "C",
    "c",
    "C",
    "c",
    "D",
    "d",
    // 110..11F
    "D",
    "d",
    "E",
    "e",
    "E",
    "e",
    "E",
    "e",
    "E",
    "e",
    "E",
    "e",
    "G",
    "g",
    "G",
    "g",
    // 120..12F
    "G",
    "g",
    "G",
    "g",
    "H",
    "h",
    "H",
    "h",
    "I",
    "i",
    "I",
    "i",
    "I",
    "i",
    "I",
    "i",
    // 130..13F
    "I",
    "i",
    "IJ",
    "ij",
    "J",
    "j",
    "K",
    "k",
    "k",
    "L",
    "l",
    "L",
    "l",
    "L",
    "l",
    "L",
    // 140..14F
    "l",
    "L",
    "l",
    "N",
    "n",
    "N",
    "n",
    "N",
    "n",
    "n",
    "N",
    "n",
    "O",
    "o",
    "O",
    "o",
    // 150..15F
    "O",
    "o",
    "OE",
    "oe",
    "R",
    "r",
    "R",
    "r",
    "R",
    "r",
    "S",
    "s",
    "S",
    "s",
    "S",
    "s",
    // 160..16F
    "S",
    "s",
    "T",
    "t",
    "T",
    "t",
    "T",
    "t",
    "U",
    "u",
    "U",
    "u",
    "U",
    "u",
    "U",
    "u",
    // 170..17F
    "U",
    "u",
    "U",
    "u",
    "W",
    "w",
    "Y",
    "y",
    "Y",
    "Z",
    "z",
    "Z",
    "z",
    "Z",
    "z",
    "s",
};

// The bytes the markup reserves: what the builders write in place of each
// in entry text, and what the check calls a bare one that starts nothing.
struct ReservedByte {
  char byte;
  // Text written instead of the byte: a special-character code, or a plain space for "_".
  const char* escape;
  const char* stray;  // null: a bare one is always markup ("}" closes a tag)
};
constexpr ReservedByte kReservedBytes[] = {
    {'{', "&kl", "tag without two letters a..p"},
    {'}', "&gb", nullptr},
    {'\\', "&fg", "stray backslash"},
    {'#', "&if", "stray #"},
    {'&', "&cc", "ampersand that starts no special character"},
    {'^', "&ga", "stray ^"},
    {'<', "&jg", "stray <"},
    {'>', "&fo", "stray >"},
    {'_', " ", "stray _"},
};

// Returns null for a byte that has no special meaning, which callers take as leave to use it
// unchanged.
const ReservedByte* FindReserved(char c) {
  for (const ReservedByte& reserved : kReservedBytes)
    if (reserved.byte == c) return &reserved;
  return nullptr;
}

void AppendReservedSafe(std::string* out, char c) {
  const ReservedByte* reserved = FindReserved(c);
  if (reserved)
    *out += reserved->escape;
  else
    *out += c;
}

// The order of the tests sets the priority: control characters, ASCII, typographic forms, the
// character table, then the unaccented base letter. A character that passes them all adds nothing.
void AppendCodePoint(std::string* out, uint32_t cp) {
  // Tabs and line breaks become spaces here, so MarkupFromUtf8 can collapse them with the others.
  if (cp < 0x20 || cp == 0x7F) {
    *out += ' ';
    return;
  }
  if (cp < 0x80) {
    AppendReservedSafe(out, char(cp));
    return;
  }
  // Settled before the table is consulted, so these characters take the form given here even if a
  // row shows them.
  switch (cp) {  // typographic forms that read as well in ASCII
    case 0x00A0:
    case 0x2002:
    case 0x2003:
    case 0x2009:
    case 0x200A:
      *out += ' ';
      return;
    case 0x2018:
    case 0x2019:
    case 0x201B:
    case 0x2032:
      *out += '\'';
      return;
    case 0x201C:
    case 0x201D:
    case 0x201F:
    case 0x2033:
      *out += '"';
      return;
    case 0x2010:
    case 0x2011:
    case 0x2212:
      *out += '-';
      return;
    case 0x00B7:
    case 0x2022:
      *out += '.';
      return;
    case 0x00AB:
      *out += "&jg&jg";
      return;
    case 0x00BB:
      *out += "&fo&fo";
      return;
    default:
      break;
  }
  const auto& map = ShowsToRow();
  auto it = map.find(EncodeUtf8(cp));
  if (it != map.end()) {
    *out += SpecialCharAt(it->second).code;
    return;
  }
  if (cp >= 0xC0 && cp <= 0x17F) {
    *out += kLatinBase[cp - 0xC0];
    return;
  }
  // Anything else (combining marks, other scripts) is dropped.
}

// Sixteen letters, so each stands for one base-16 digit, as TagLetters writes them.
bool IsCodeLetter(char c) {
  return c >= 'a' && c <= 'p';
}

}  // namespace

std::string MarkupFromUtf8(std::string_view text) {
  std::string raw;
  raw.reserve(text.size() + 8);
  // NextCodePoint moves i forward by at least one byte even on malformed input, which is why the
  // loop has no step of its own and still ends.
  for (std::size_t i = 0; i < text.size();) AppendCodePoint(&raw, NextCodePoint(text, &i));
  // Collapse runs of spaces; trim both ends.
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    // Works on the converted bytes, since "_", control characters and wide spaces have become
    // spaces by now: "a_ b" is first "a  b", then "a b". The empty test drops leading spaces.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// All or nothing: a single code without a matching letter byte makes the whole result "", never a
// half-converted form.
std::string Cp1252FromMarkup(std::string_view form) {
  std::string out;
  bool converted = false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '&') {
      out += form[i];
      continue;
    }
    // A code needs two letters after the "&"; one cut off by the end of the form counts as
    // unknown.
    const int row = i + 2 < form.size() ? SpecialCharRowOf(form[i + 1], form[i + 2]) : -1;
    if (row < 0) return "";
    // A letter whose rich text is one code-page escape, \'hh, is that byte.
    const SpecialChar& c = SpecialCharAt(row);
    const std::string_view rich = c.richText;
    if (c.kind != kKindLetter || rich.size() != 4 || rich.compare(0, 2, "\\'") != 0) return "";
    // The two characters after \' are read as hexadecimal: \'e9 gives 233, the byte 0xE9.
    const int byte = std::stoi(std::string(rich.substr(2)), nullptr, 16);
    if (byte < 0xC0) return "";  // letters only: not the ampersand or the pound sign
    out += char(byte);
    converted = true;
    i += 2;
  }
  // A form without codes would come out identical, so "" is returned and WordIndexBuilder::AddForm
  // does not enter it a second time.
  return converted ? out : "";
}

std::string SpecialCodeForUtf8(std::string_view ch) {
  // The map has no ASCII keys, so an ASCII character gives "", as does a string of several
  // characters.
  const auto& map = ShowsToRow();
  auto it = map.find(std::string(ch));
  return it == map.end() ? std::string() : std::string(SpecialCharAt(it->second).code);
}

std::string TagLetters(int tag) {
  std::string s;
  // High digit first: tag 40 is 2 * 16 + 8, so "ci".
  s += char('a' + tag / 16);
  s += char('a' + tag % 16);
  return s;
}

std::string Tag(int tag, std::string_view content, int number) {
  std::string s = "{" + TagLetters(tag);
  // Zero is written as a number; only a negative one leaves the number out. Tag(40, "x", 2) gives
  // "{ci#2#x}".
  if (number >= 0) s += "#" + std::to_string(number) + "#";
  s += content;
  s += '}';
  return s;
}

std::string FoldKey(std::string_view key, bool dropPunct) {
  std::string out;
  out.reserve(key.size());
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    // An "&" that starts no known code falls through to the tests below and is treated as
    // punctuation.
    if (c == '&' && i + 2 < key.size()) {
      int row = SpecialCharRowOf(key[i + 1], key[i + 2]);
      if (row >= 0) {
        const SpecialChar& sc = SpecialCharAt(row);
        if (sc.kind == kKindLetter) {
          out += sc.plainLower;
        } else if (!dropPunct) {
          out.append(key.substr(i, 3));
        }
        // The loop's own step adds the third byte, so the code's letters are not folded again as
        // text.
        i += 2;
        continue;
      }
    }
    if (c >= 'A' && c <= 'Z') {
      out += char(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@') {
      out += c;
    } else if (!dropPunct) {
      out += c;
    }
  }
  return out;
}

int CompareHeadwords(std::string_view a, std::string_view b) {
  // Without punctuation "kick-off" and "kickoff" are equal; the second fold then puts "kick-off"
  // first, because "-" sorts below "o".
  int r = FoldKey(a, true).compare(FoldKey(b, true));
  if (r != 0) return r;
  r = FoldKey(a, false).compare(FoldKey(b, false));
  if (r != 0) return r;
  // Same letters: lower case first (china before China), then bytewise.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const bool la = a[i] >= 'a' && a[i] <= 'z';
    const bool lb = b[i] >= 'a' && b[i] <= 'z';
    // The first position where just one side has a lower-case letter decides. This also puts
    // "cafe" before "caf&hb", as "&" is not a lower-case letter.
    if (la != lb) return la ? -1 : 1;
  }
  return a.compare(b);
}

bool CheckEntryMarkup(std::string_view text, std::string* why) {
  // Returns false so that each test can report and leave in one statement; why may be null when
  // the caller wants only the verdict.
  auto fail = [why](std::string message, std::size_t at) {
    if (why) *why = message + " at byte " + std::to_string(at);
    return false;
  };
  // Four bytes is the least a tag can take: "{", two letters and "}".
  if (text.size() < 4 || text[0] != '{') return fail("entry does not open with a tag", 0);
  const char* data = text.data();
  const std::size_t end = text.size();
  std::size_t depth = 0;
  std::size_t headStart = 0;  // where the first tag's content begins
  std::size_t firstClose = std::string_view::npos;
  for (std::size_t i = 0; i < end;) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c < 0x20 || c > 0x7E) return fail("control or non-ASCII byte", i);
    const MarkupToken token = ReadMarkupToken(data, i, end);
    switch (token.kind) {
      case MarkupKind::Opening: {
        if (!IsCodeLetter(token.first) || !IsCodeLetter(token.second))
          return fail("tag without two letters a..p", i);
        if (token.tag == kUnknownTag) return fail("tag number above 65", i);
        if (++depth > 7) return fail("tags nested deeper than 7", i);
        const TagNumber number = ReadTagNumber(data, token.end, end);
        if (number.present) {
          // The tests run in this order so that all_of sees only a non-empty range whose closing
          // "#" lies inside the text.
          const bool digits = number.close > number.digits && number.close < end &&
                              std::all_of(data + number.digits, data + number.close,
                                          [](char d) { return d >= '0' && d <= '9'; });
          if (!digits) return fail("bad tag number", i + 2);
        }
        if (i == 0) headStart = number.after;
        i = number.after;
        // Skips the step at the loop's end, which would return to the number and report its "#" as
        // stray.
        continue;
      }
      case MarkupKind::Closing:
        if (depth == 0) return fail("closing brace without a tag", i);
        if (firstClose == std::string_view::npos) firstClose = i;
        --depth;
        break;
      case MarkupKind::Special:
        break;
      case MarkupKind::Byte: {
        const ReservedByte* reserved = FindReserved(char(c));
        // Reached only for bytes that ReadMarkupToken gave no other meaning, so a "#" in a tag
        // number or an "&" that starts a code does not fail here.
        if (reserved && reserved->stray) return fail(reserved->stray, i);
        break;
      }
    }
    i = token.end;
  }
  if (depth != 0) return fail("tag left open", end);
  // The headword: after the first tag's letters and number, up to its "}".
  if (firstClose == std::string_view::npos || firstClose <= headStart)
    return fail("empty headword", headStart);
  // A nested tag would close first, and firstClose would then be its brace and not the headword's.
  // With no further "{", find gives npos, which is never below firstClose.
  if (text.find('{', headStart) < firstClose) return fail("tag inside the headword", headStart);
  return true;
}

std::string PlainText(std::string_view markup) {
  std::string out;
  const char* data = markup.data();
  const std::size_t end = markup.size();
  for (std::size_t i = 0; i < end;) {
    const MarkupToken token = ReadMarkupToken(data, i, end);
    switch (token.kind) {
      case MarkupKind::Opening:
        // Jumps past the letters and the number together, so neither reaches the output; the tag's
        // content is then read as ordinary tokens.
        i = ReadTagNumber(data, token.end, end).after;
        continue;
      case MarkupKind::Closing:
        break;
      case MarkupKind::Special: {
        const SpecialChar& sc = SpecialCharAt(token.row);
        out += sc.kind == kKindLetter ? std::string_view(sc.plainLower) : std::string_view(sc.code);
        break;
      }
      case MarkupKind::Byte:
        out += data[i];
        break;
    }
    i = token.end;
  }
  return out;
}

// Reading starts at from as if a token began there, so from should not point into the middle of a
// code or tag.
std::size_t FindTag(std::string_view text, int tag, std::size_t from) {
  const char* data = text.data();
  for (std::size_t i = from; i < text.size();) {
    const MarkupToken token = ReadMarkupToken(data, i, text.size());
    if (token.kind == MarkupKind::Opening && token.tag == tag) return i;
    // Moves on by one token, not past the whole tag, so openings nested inside other tags are
    // found too.
    i = token.end;
  }
  return std::string_view::npos;
}

std::size_t CountTags(std::string_view text, int tag, std::size_t end) {
  std::size_t count = 0;
  const std::size_t stop = std::min(end, text.size());
  // Adding 3 passes the "{" and its two letters, so the next search starts on a token boundary
  // inside the tag. npos is never below stop, which ends the loop when no opening is left.
  for (std::size_t at = FindTag(text, tag, 0); at < stop; at = FindTag(text, tag, at + 3)) ++count;
  return count;
}

}  // namespace lexvra::data

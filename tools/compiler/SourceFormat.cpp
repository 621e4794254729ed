/*
 * Turns the line-oriented dictionary source into a DictSource and back. ParseSource walks the
 * buffer line by line, unescapes the fields and appends them to the item lists, stopping at the
 * first line it can't accept. An A line belongs to the last E line read, so those two must keep
 * their order, while W lines may stand anywhere. FormatSource does the reverse through
 * EscapeSourceField, which escapes backslashes and control characters so that a field can't break
 * up its line.
 */
#include "tools/compiler/SourceFormat.h"

#include <cstring>

namespace lexvra {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Unescapes [p, end) into *out; false on a bad escape.
bool Unescape(const char* p, const char* end, std::string* out, std::string* why) {
  out->clear();
  while (p < end) {
    char c = *p++;
    if (c != '\\') {
      out->push_back(c);
      continue;
    }
    if (p == end) {
      *why = "bad escape: a backslash ends the field";
      return false;
    }
    char e = *p++;
    switch (e) {
      case 'n':
        out->push_back('\n');
        break;
      case 't':
        out->push_back('\t');
        break;
      case '\\':
        out->push_back('\\');
        break;
      case 'x': {
        // Each digit is looked up only if it lies inside the field, so an escape cut short gives
        // -1 and fails below. For \xE9 the digits are 14 and 9, and the byte is 14 * 16 + 9 = 233.
        int hi = p < end ? HexValue(p[0]) : -1;
        int lo = p + 1 < end ? HexValue(p[1]) : -1;
        if (hi < 0 || lo < 0) {
          *why = "bad escape: \\x needs two hexadecimal digits";
          return false;
        }
        const char byte = char(hi * 16 + lo);
        if (byte == 0) {
          *why = "bad escape: \\x00 would put a NUL byte in the item";
          return false;
        }
        out->push_back(byte);
        p += 2;
        break;
      }
      default:
        *why = std::string("bad escape: \\") + (e >= 32 && e < 127 ? std::string(1, e) : "?");
        return false;
    }
  }
  return true;
}

// An attribute word: decimal digits, or "0x" and hexadecimal digits, at
// most 32 bits.
bool ParseAttributeWord(const char* p, const char* end, uint32_t* word) {
  uint64_t v = 0;
  // A bare 0x has only two characters, so it is read as decimal and fails at the x.
  const bool hex = end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (hex) p += 2;
  if (p == end) return false;
  for (; p < end; ++p) {
    const int d = hex ? HexValue(*p) : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
    if (d < 0) return false;
    v = v * (hex ? 16 : 10) + uint64_t(d);
    // Checked after each digit, so v is at most 0xFFFFFFFF before the next multiplication and the
    // 64-bit sum can't wrap. 4294967295 passes; 4294967296 fails at its last digit.
    if (v > 0xFFFFFFFFull) return false;
  }
  *word = uint32_t(v);
  return true;
}

}  // namespace

Status ParseSource(const char* data, std::size_t size, DictSource* out) {
  *out = DictSource();
  const char* p = data;
  const char* const end = data + size;
  std::size_t lineNumber = 0;
  auto fail = [&](const std::string& why) {
    return Status::InvalidInput("line " + std::to_string(lineNumber) + ": " + why);
  };
  // A file saved in another convention, not a malformed source: the caller
  // gave the wrong file.
  auto refuse = [&](const std::string& why) {
    return Status::Usage("line " + std::to_string(lineNumber) + ": " + why);
  };
  std::string why;
  if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
    lineNumber = 1;
    return refuse(
        "the source starts with a UTF-8 byte-order mark (bytes EF BB BF); "
        "save it without one");
  }
  while (p < end) {
    ++lineNumber;
    const char* lineEnd = p;
    while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
    const char* next = lineEnd < end ? lineEnd + 1 : end;
    // The line is scanned before its type is looked at, so a raw NUL or CR is rejected wherever it
    // stands. A CR at the end of a last line without LF counts as a stray CR, not as CR LF.
    for (const char* q = p; q < lineEnd; ++q) {
      if (*q == '\0') return fail("NUL byte in the source");
      // Comments included: a source with CR-only line endings is one line.
      if (*q == '\r')
        return refuse(q + 1 == lineEnd && next != lineEnd
                          ? "the line ends with CR LF; lines end with LF alone"
                          : "a carriage return (CR, byte 13); lines end with LF alone, and a CR "
                            "inside a text is written \\x0D");
    }
    if (lineEnd == p || *p == '#') {
      p = next;
      continue;
    }
    if (lineEnd - p >= 2 && p[0] == 'E' && p[1] == '\t') {
      const char* key = p + 2;
      const char* tab = key;
      while (tab < lineEnd && *tab != '\t') ++tab;
      if (tab == lineEnd) return fail("expected E<TAB>KEY<TAB>TEXT");
      std::string k, t;
      // The key ends at the first TAB; later raw TABs belong to the text and are kept. The text
      // may be empty.
      if (!Unescape(key, tab, &k, &why) || !Unescape(tab + 1, lineEnd, &t, &why)) return fail(why);
      if (k.empty()) return fail("empty headword key");
      out->keys.push_back(std::move(k));
      out->entries.push_back(std::move(t));
    } else if (lineEnd - p >= 2 && p[0] == 'W' && p[1] == '\t') {
      std::string r;
      if (!Unescape(p + 2, lineEnd, &r, &why)) return fail(why);
      if (r.empty()) return fail("empty word-index record");
      out->records.push_back(std::move(r));
    } else if (lineEnd - p >= 2 && p[0] == 'A' && p[1] == '\t') {
      // Belongs to the entry of the E line before it.
      if (out->entries.empty()) return fail("an A line must follow the E line of its entry");
      // Equal sizes mean that the last entry already has its word, since an accepted A line fills
      // the list up to that entry.
      if (out->attributes.size() == out->entries.size())
        return fail("a second A line for the same entry");
      uint32_t word = 0;
      if (!ParseAttributeWord(p + 2, lineEnd, &word))
        return fail("bad attribute word (decimal, or 0x and hexadecimal digits, at most 32 bits)");
      // Entries without an A line since the last one get the word 0. With 5 entries and 2 words
      // the list grows to 4, and the new word lands at index 4, the fifth entry.
      out->attributes.resize(out->entries.size() - 1, 0);
      out->attributes.push_back(word);
    } else {
      return fail(
          "unknown record type (expected a line starting with E<TAB>, W<TAB>, A<TAB> or #)");
    }
    p = next;
  }
  if (out->entries.empty())
    return Status::Usage("the source has no entries (no line starts with E<TAB>)");
  return Status::Ok();
}

std::string EscapeSourceField(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 32 || u == 127) {
      // Always two digits, as Unescape demands: CR (13) becomes \x0D. Bytes from 128 up are copied
      // unchanged.
      out += "\\x";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string FormatSource(const DictSource& source) {
  std::string out = "# Lexivara dictionary source\n";
  for (std::size_t i = 0; i < source.entries.size(); ++i) {
    out += "E\t";
    out += EscapeSourceField(i < source.keys.size() ? source.keys[i] : std::string());
    out += '\t';
    out += EscapeSourceField(source.entries[i]);
    out += '\n';
    // Zero words are left out because a missing A line means 0. For the words 0, 0, 1 only the
    // third entry gets a line, and ParseSource fills in the two zeros.
    if (i < source.attributes.size() && source.attributes[i] != 0)
      out += "A\t" + std::to_string(source.attributes[i]) + "\n";
  }
  for (const std::string& r : source.records) {
    out += "W\t";
    out += EscapeSourceField(r);
    out += '\n';
  }
  return out;
}

}  // namespace lexvra

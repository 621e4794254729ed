#include "presentation/PaneSelection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lexvra {
namespace {

// The first code point of UTF-8 text (0 for none or a malformed start).
uint32_t FirstCodePoint(const std::string& utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  if (n == 0) return 0;
  if (p[0] < 0x80) return p[0];
  if ((p[0] & 0xE0) == 0xC0 && n >= 2) return (uint32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
  if ((p[0] & 0xF0) == 0xE0 && n >= 3)
    return (uint32_t(p[0] & 0x0F) << 12) | (uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  if ((p[0] & 0xF8) == 0xF0 && n >= 4)
    return (uint32_t(p[0] & 0x07) << 18) | (uint32_t(p[1] & 0x3F) << 12) |
           (uint32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
  return 0;
}

bool IsSpace(uint32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == 0x2028 || c == 0xA0 || c < 0x20;
}

// Lower case for the letters both texts can hold: ASCII and Latin-1.
uint32_t Fold(uint32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  return c;
}

struct Unit {
  std::size_t at;  // pane character index, or model position
  uint32_t c;
};

// Matched pane units: for each, the index of its model unit or -1. Both
// texts run in the same order with small insertions on either side, so a
// greedy walk that, at a mismatch, skips the fewest units on one side to
// meet again (three units agreeing) aligns them.
std::vector<long> Align(const std::vector<Unit>& a, const std::vector<Unit>& b) {
  constexpr std::size_t kLookahead = 48;
  constexpr std::size_t kAgree = 3;
  std::vector<long> match(a.size(), -1);
  auto agree = [&](std::size_t i, std::size_t j) {
    for (std::size_t k = 0; k < kAgree; ++k) {
      if (i + k >= a.size() || j + k >= b.size()) return i + k >= a.size() || j + k >= b.size();
      if (a[i + k].c != b[j + k].c) return false;
    }
    return true;
  };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].c == b[j].c) {
      match[i++] = long(j++);
      continue;
    }
    std::size_t skipB = 0, skipA = 0;
    for (std::size_t k = 1; k <= kLookahead && !skipB && !skipA; ++k) {
      if (j + k < b.size() && agree(i, j + k))
        skipB = k;
      else if (i + k < a.size() && agree(i + k, j))
        skipA = k;
    }
    if (skipB) {
      j += skipB;
    } else if (skipA) {
      i += skipA;
    } else {
      ++i;
      ++j;
    }
  }
  return match;
}

}  // namespace

std::size_t CaretAt(const EntryAccessText& text, int line, int x) {
  const std::vector<AccessChar>& chars = text.chars;
  std::size_t lastOnLine = chars.size();
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const AccessChar& c = chars[i];
    if (c.line < line) continue;
    if (c.line > line) return lastOnLine == chars.size() ? i : lastOnLine;
    if (c.utf8 == "\n") return i;  // past the line's end: before its break
    if (x < c.x + c.width / 2) return i;
    lastOnLine = i + 1;
  }
  return lastOnLine == chars.size() ? chars.size() : lastOnLine;
}

bool ModelRange(const EntryAccessText& pane, std::size_t first, std::size_t last,
                const RtfDocument& model, std::size_t* start, std::size_t* end) {
  last = std::min(last, pane.chars.size());
  if (first >= last) return false;
  std::vector<Unit> a, b;
  for (std::size_t i = 0; i < pane.chars.size(); ++i) {
    const uint32_t c = FirstCodePoint(pane.chars[i].utf8);
    if (c != 0 && !IsSpace(c)) a.push_back({i, Fold(c)});
  }
  std::size_t position = 0;
  for (const RtfParagraph& p : model.paragraphs) {
    for (const RtfRun& run : p.runs) {
      for (std::size_t k = 0; k < run.text.size(); ++k, ++position) {
        uint32_t c = run.text[k];
        // A pair stands at the position of its first unit.
        if (c >= 0xD800 && c < 0xDC00 && k + 1 < run.text.size()) {
          c = 0x10000 + ((c - 0xD800) << 10) + (run.text[k + 1] - 0xDC00);
          b.push_back({position, c});
          ++k;
          ++position;
          continue;
        }
        if (!IsSpace(c)) b.push_back({position, Fold(c)});
      }
    }
    ++position;  // the separator after the paragraph
  }
  const std::vector<long> match = Align(a, b);
  bool found = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].at < first || a[i].at >= last || match[i] < 0) continue;
    const Unit& unit = b[std::size_t(match[i])];
    const std::size_t after = unit.at + (unit.c > 0xFFFF ? 2 : 1);
    if (!found) *start = unit.at;
    *end = after;
    found = true;
  }
  return found;
}

std::string SelectedText(const EntryAccessText& pane, std::size_t first, std::size_t last) {
  std::string out;
  for (std::size_t i = first; i < last && i < pane.chars.size(); ++i) out += pane.chars[i].utf8;
  return out;
}

}  // namespace lexvra

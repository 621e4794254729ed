/*
 * Finds a query in display text by folding both to a common plain form, searching there, and
 * carrying each match back to the bytes it came from. FoldQuery and FoldElement must fold alike,
 * or a character in the query would miss the same character in the entry. EntryFind keeps the
 * query, its places and the current one; Search sets all three together, so the index fits the
 * list.
 */
#include "presentation/EntryFind.h"

#include "format/CharacterTable.h"
#include "presentation/DisplayWalker.h"

#include <cstring>
#include <map>

namespace lexvra {
namespace {

constexpr char kSeparator = '\x01';  // a picture: no query crosses it

// The UTF-8 characters of letter-like special characters, to their plain
// lower-case letters: how a query's accented letters fold.
const std::map<std::string, std::string>& LetterFolds() {
  // Built on first use and kept. Letters whose plain form holds "&" are left out here and in
  // FoldElement, so both sides keep them as the character shown.
  static const std::map<std::string, std::string> folds = [] {
    std::map<std::string, std::string> m;
    for (int row = 0; row < kSpecialCharCount; ++row) {
      const SpecialChar& sc = SpecialCharAt(row);
      if (sc.kind != kKindLetter || std::strchr(sc.plainLower, '&') != nullptr) continue;
      m.emplace(sc.shows, sc.plainLower);
    }
    return m;
  }();
  return folds;
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// One UTF-8 character of the query, folded.
std::string FoldCharacter(const std::string& utf8) {
  if (utf8.size() == 1) return std::string(1, LowerAscii(utf8[0]));
  const auto& folds = LetterFolds();
  const auto found = folds.find(utf8);
  return found == folds.end() ? utf8 : found->second;
}

std::string FoldQuery(const std::string& query) {
  std::string out;
  for (std::size_t i = 0; i < query.size();) {
    const auto b = static_cast<unsigned char>(query[i]);
    // The lead byte gives the character's length, so 0xC3 starts two bytes. A character cut off at
    // the end is taken as far as it goes.
    std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (i + n > query.size()) n = query.size() - i;
    out += FoldCharacter(query.substr(i, n));
    i += n;
  }
  return out;
}

// What one element of DisplayText reads as, folded.
std::string FoldElement(const char* text, const Element& e) {
  switch (e.kind) {
    case ElementKind::Glyph:
      if (e.IsSpecial()) {
        if (e.specialRow < 0) return std::string(1, kSeparator);
        const SpecialChar& sc = SpecialCharAt(e.specialRow);
        if (sc.kind == kKindLetter && std::strchr(sc.plainLower, '&') == nullptr)
          return sc.plainLower;
        return sc.shows;
      }
      if (static_cast<unsigned char>(text[e.offset]) < 0x20) return " ";
      return std::string(1, LowerAscii(text[e.offset]));
    case ElementKind::LineBreak:
    case ElementKind::Tab:
      return " ";
    case ElementKind::Picture:
      return e.value == kPictureIndent ? " " : std::string(1, kSeparator);
    // Elements that draw no text add nothing, so a word matches even with tags between its
    // letters.
    default:
      return std::string();
  }
}

}  // namespace

std::vector<FindHit> FindInDisplayText(const char* text, std::size_t size,
                                       const std::string& queryUtf8) {
  std::vector<FindHit> hits;
  const std::string query = FoldQuery(queryUtf8);
  if (query.empty()) return hits;
  std::size_t end = 0;
  while (end < size && text[end] != '\0') ++end;

  // The folded text, with the element each folded byte came from.
  std::string folded;
  // Runs parallel to folded, one entry per byte, so an element that folds to two letters appears
  // twice.
  std::vector<Element> from;
  for (std::size_t pos = 0; pos < end;) {
    const Element e = ReadElement(text, pos, end);
    pos = e.End();
    for (const char c : FoldElement(text, e)) {
      folded.push_back(c);
      from.push_back(e);
    }
  }
  // The search resumes after the whole match: "aa" in "aaaa" is found at 0 and 2, not at 1.
  for (std::size_t at = folded.find(query); at != std::string::npos;
       at = folded.find(query, at + query.size())) {
    hits.push_back({from[at].offset, from[at + query.size() - 1].End()});
  }
  // An element that folds to several letters may hold the end of one place
  // and the start of the next: such places are one.
  std::vector<FindHit> merged;
  for (const FindHit& hit : hits) {
    // Query "s" on an element at [5, 7) that folds to "ss" gives [5, 7) twice, kept once. Places
    // that merely touch stay apart.
    if (!merged.empty() && hit.begin < merged.back().end) {
      merged.back().end = hit.end;
    } else {
      merged.push_back(hit);
    }
  }
  return merged;
}

std::string MarkFoundText(const std::string& display, const std::vector<FindHit>& hits) {
  std::string out;
  out.reserve(display.size() + 2 * hits.size());
  std::size_t copied = 0;
  for (const FindHit& hit : hits) {
    // Hits are expected in ascending order; one that overlaps text already copied, runs backwards
    // or passes the end is skipped. In "a cat", [2, 5) gives "a <cat>".
    if (hit.begin < copied || hit.end < hit.begin || hit.end > display.size()) continue;
    out.append(display, copied, hit.begin - copied);
    out.push_back('<');
    out.append(display, hit.begin, hit.end - hit.begin);
    out.push_back('>');
    copied = hit.end;
  }
  out.append(display, copied, std::string::npos);
  return out;
}

void EntryFind::Search(const std::string& queryUtf8, const std::string& display) {
  // Refresh passes m_query itself as queryUtf8, so this may be a self-assignment, which leaves the
  // string as it is.
  m_query = queryUtf8;
  m_hits = FindInDisplayText(display.data(), display.size(), queryUtf8);
  m_current = m_hits.empty() ? -1 : 0;
}

bool EntryFind::Step(bool forward) {
  if (m_hits.empty()) return false;
  const int count = int(m_hits.size());
  // Adding count before the second % keeps the result from being negative: with 5 places, back
  // from 0 is -1, then 4.
  m_current = ((forward ? m_current + 1 : m_current - 1) % count + count) % count;
  return true;
}

void EntryFind::Clear() {
  m_query.clear();
  m_hits.clear();
  m_current = -1;
}

std::string EntryFind::Status() const {
  // Tested before the hits, so that an empty query shows nothing instead of "Not found".
  if (m_query.empty()) return std::string();
  if (m_hits.empty()) return "Not found";
  return std::to_string(m_current + 1) + " of " + std::to_string(m_hits.size());
}

}  // namespace lexvra

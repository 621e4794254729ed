// The terms of the last full-text search and the marking of their hits in
// one entry's text (MarkHits).
//
// SetTerms chooses the query mode and keeps the terms that select entries
// (not the one NOT excludes) as highlight terms, each with its own exact
// flag; they stay until the next search, so any entry opened from the
// result can be marked. Marking is two steps around a fetch of the entry:
// Find folds the text (overwriting it where the search form says so) and
// records the hits, merged; the caller fetches the entry again, which undoes
// the overwriting; Insert then wraps every hit that lies within the fetched
// text in "<" and ">".
#pragma once

#include "engine/Buffer.h"
#include "engine/DictionaryFile.h"

#include <cstdint>

namespace lexvra {
namespace detail {

// The terms of a search: the first non-empty term is the first term; a
// second term joins by the operator.
struct Terms {
  QueryMode mode = QueryMode::None;
  const char* first = "";
  const char* second = "";
  bool firstExact = false;
  bool secondExact = false;  // false for mode One
};

class HitMarker {
 public:
  // The folded-text buffer and the hit lists (kMaxHits each).
  [[nodiscard]] bool Allocate();
  void Release();

  // Terms of the query from term A and term B (each at most kMaxTermLength
  // characters, NUL-terminated); mode None when both are empty. The terms
  // in the result are a and b.
  Terms SetTerms(const char* a, const char* b, bool exactA, bool exactB, TermOperator op);
  void ClearTerms();
  QueryMode Mode() const { return m_mode; }

  // Folds text[0 .. length) into the folded buffer, overwriting text as the
  // search form says (a NUL becomes a space), and records the hits of the
  // highlight terms at every word start, merged where they touch, overlap
  // or lie one character apart. REQUIRES: Allocate succeeded; text holds
  // length + 1 bytes; length < kEntryTextSize.
  void Find(char* text, uint32_t length);
  // Wraps the hits Find recorded that lie within text[0 .. length) in "<"
  // and ">", from the last to the first; *marked gets the new length.
  // 7 (and the text untouched) when the result would be longer than
  // kMaxMarkedLength. REQUIRES: text holds kEntryTextSize bytes.
  DictResult Insert(char* text, uint32_t length, uint16_t* marked);

 private:
  QueryMode m_mode = QueryMode::None;
  char m_highlight[2][kMaxTermLength + 1] = {};
  uint16_t m_highlightLength[2] = {};
  bool m_highlightExact[2] = {};
  uint16_t m_highlightCount = 0;

  Buffer<char> m_folded;  // kEntryTextSize
  Buffer<uint16_t> m_hitStart;
  Buffer<uint16_t> m_hitEnd;
  uint32_t m_hitCount = 0;
  uint32_t m_mergedHitCount = 0;
};

}  // namespace detail
}  // namespace lexvra

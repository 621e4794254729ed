/*
 * Marks search hits in an entry's text, for at most two highlight terms kept from the last search.
 * SetTerms picks the query mode and copies the terms, Find tries them at each word start and
 * leaves a merged, ascending hit list, and Insert puts the brackets in. Find overwrites parts of
 * the text it is given, so the caller has to fetch the entry again before Insert. The hit lists
 * are shared state: Insert uses whatever the last Find left there.
 */
#include "engine/HitMarker.h"

#include "engine/FullText.h"
#include "engine/WordMatcher.h"

#include <algorithm>
#include <cstring>

namespace lexvra {
namespace detail {

bool HitMarker::Allocate() {
  return m_folded.Allocate(kEntryTextSize) && m_hitStart.Allocate(kMaxHits) &&
         m_hitEnd.Allocate(kMaxHits);
}

void HitMarker::Release() {
  m_folded.Release();
  m_hitStart.Release();
  m_hitEnd.Release();
  // With both counts at zero, a later Insert reads neither released list.
  m_hitCount = m_mergedHitCount = 0;
}

void HitMarker::ClearTerms() {
  m_mode = QueryMode::None;
  std::memset(m_highlight, 0, sizeof m_highlight);
  m_highlightLength[0] = m_highlightLength[1] = 0;
  m_highlightExact[0] = m_highlightExact[1] = false;
  m_highlightCount = 0;
}

Terms HitMarker::SetTerms(const char* a, const char* b, bool exactA, bool exactB, TermOperator op) {
  ClearTerms();
  Terms t;
  if (a[0] == '\0' && b[0] == '\0') return t;
  if (a[0] == '\0') {
    // A lone term B moves into the first slot with its own exact flag and the operator is ignored,
    // so NOT with an empty term A searches for B.
    t = Terms{QueryMode::One, b, "", exactB, false};
  } else if (b[0] == '\0') {
    t = Terms{QueryMode::One, a, "", exactA, false};
  } else {
    // An operator outside AND, OR, NOT is taken as AND.
    const QueryMode mode = op == TermOperator::Or    ? QueryMode::Or
                           : op == TermOperator::Not ? QueryMode::Not
                                                     : QueryMode::And;
    t = Terms{mode, a, b, exactA, exactB};
  }
  m_mode = t.mode;
  // The copies outlive the caller's strings, while the returned Terms still points at a and b. The
  // copy is unbounded and relies on the kMaxTermLength precondition.
  std::strcpy(m_highlight[0], t.first);
  m_highlightLength[0] = uint16_t(std::strlen(t.first));
  m_highlightExact[0] = t.firstExact;
  m_highlightCount = 1;
  if (t.mode == QueryMode::And || t.mode == QueryMode::Or) {
    std::strcpy(m_highlight[1], t.second);
    m_highlightLength[1] = uint16_t(std::strlen(t.second));
    m_highlightExact[1] = t.secondExact;
    m_highlightCount = 2;
  }
  return t;
}

void HitMarker::Find(char* text, uint32_t n) {
  char* const folded = m_folded.Data();
  text[n] = '\0';
  FoldSearchForm(text, folded, n, true);
  // FoldSearchForm writes nothing at folded[n], and the matcher stops only at a NUL.
  folded[n] = '\0';

  Matcher first(m_highlight[0]);
  Matcher second(m_highlight[1]);
  const int terms = m_highlightCount;
  uint16_t* const start = m_hitStart.Data();
  uint16_t* const end = m_hitEnd.Data();
  uint32_t hits = 0;
  WordMatchResult r;
  uint32_t pos = 0;
  while (pos < n) {
    uint32_t best = 0;
    if (terms >= 1) {
      first.At((m_highlightExact[0] ? text : folded) + pos, &r);
      if (r.outcome == 1) best = r.length;
    }
    if (terms >= 2 && m_highlightLength[1] > 0) {
      second.At((m_highlightExact[1] ? text : folded) + pos, &r);
      if (r.outcome == 1 && r.length > best) best = r.length;
    }
    if (best > 0 && hits < uint32_t(kMaxHits)) {
      start[hits] = uint16_t(pos);
      end[hits] = uint16_t(pos + best);
      ++hits;
    }
    while (pos < n && text[pos] != ' ') ++pos;
    while (pos < n && text[pos] == ' ') ++pos;
  }
  m_hitCount = hits;

  // Hits that touch, overlap or lie one character apart become one.
  uint32_t merged = 0;
  for (uint32_t i = 0; i < hits; ++i) {
    // Starts ascend, so comparing with the last merged hit is enough. Hits 0-3 and 4-7 merge,
    // since 4 - 1 <= 3, and give 0-7.
    if (merged > 0 && int32_t(start[i]) - 1 <= int32_t(end[merged - 1])) {
      end[merged - 1] = std::max(end[merged - 1], end[i]);
    } else {
      start[merged] = start[i];
      end[merged] = end[i];
      ++merged;
    }
  }
  m_mergedHitCount = merged;
}

DictResult HitMarker::Insert(char* text, uint32_t fetched, uint16_t* marked) {
  const uint16_t* const start = m_hitStart.Data();
  uint16_t* const end = m_hitEnd.Data();
  // Hits lie within the text they were found in; a caller that passed a
  // different text than the entry's gets only the hits that fit it.
  uint32_t merged = m_mergedHitCount;
  while (merged > 0 && start[merged - 1] >= fetched) --merged;
  // Merged hits are disjoint and ascending, so only the last one left can run past the text.
  if (merged > 0 && end[merged - 1] > fetched) end[merged - 1] = uint16_t(fetched);
  if (fetched + 2 * merged > uint32_t(kMaxMarkedLength))
    return {DictStatus::LimitExceeded, DictError::MarkedTooLong};

  // Insert from the last hit to the first, moving each stretch once.
  uint32_t src = fetched;
  uint32_t dst = fetched + 2 * merged;
  text[dst] = '\0';
  // Going backwards, no stretch is overwritten before it has moved. For "a cat b" with hit 2-5,
  // dst starts at 9, " b" moves to 7, ">" goes to 6, "cat" to 3 and "<" to 2.
  for (uint32_t i = merged; i-- > 0;) {
    const uint32_t e = end[i];
    const uint32_t s = start[i];
    std::memmove(text + dst - (src - e), text + e, src - e);
    dst -= src - e;
    text[--dst] = '>';
    std::memmove(text + dst - (e - s), text + s, e - s);
    dst -= e - s;
    text[--dst] = '<';
    src = s;
  }
  *marked = uint16_t(fetched + 2 * merged);
  return DictStatus::Ok;
}

}  // namespace detail
}  // namespace lexvra

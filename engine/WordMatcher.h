// The word matcher of the full-text search and the hit marker: a pattern
// with "*" and "?" tested at one position of a folded or overwritten text
// (WordMatch in engine/FullText.h is its one-call form).
#pragma once

#include "engine/FullText.h"

#include <cstddef>
#include <cstdint>

namespace lexvra {
namespace detail {

// One step of "?" or "*": a special-character code is one character. The
// step stops at a NUL, so a malformed code at the very end never takes it
// past the text.
inline const char* Step(const char* t) {
  if (*t != '&') return t + 1;
  if (t[1] == '\0') return t + 1;
  if (t[2] == '\0') return t + 2;
  return t + 3;
}

inline const char* SkipTildes(const char* t) {
  while (*t == '~') ++t;
  return t;
}

constexpr int kMemoSlots = 128;

// The recursive word match, with the tail calls turned into loops so that a
// long word never deepens the stack (depth is bounded by the number of "*").
// For patterns with two or more "*" a failure memo stops the exponential
// retries: once "*" at pattern position s has failed from text position x,
// it fails from every position its own steps reach from x, since it would try
// a subset of the same extents. Only doomed branches are cut, so the first
// success, and with it the match length, is the same as without the memo.
class Matcher {
 public:
  explicit Matcher(const char* pattern) : m_pattern(pattern) {
    int stars = 0;
    for (const char* p = pattern; *p; ++p) stars += *p == '*';
    m_memo = stars >= 2;
  }

  bool At(const char* text, WordMatchResult* result) {
    m_start = text;
    m_result = result;
    result->length = 0;
    result->outcome = 0;
    ++m_generation;  // forgets the failures of the previous call
    return Match(m_pattern, text);
  }

 private:
  bool Match(const char* p, const char* t) {
    for (;;) {
      t = SkipTildes(t);
      const char pc = *p;
      if (pc == '\0') {
        m_result->length = uint32_t(t - m_start);
        m_result->outcome = *t == '\0' ? 2 : (*t == ' ' ? 1 : 0);
        return m_result->outcome != 0;
      }
      if (pc == '*') return MatchStar(p, t);
      if (pc == '?') {
        if (*t == '\0' || *t == ' ') return false;
        t = Step(t);
        ++p;
        continue;
      }
      if (pc != *t) return false;
      ++p;
      ++t;
    }
  }

  // REQUIRES: t is past any "~".
  bool MatchStar(const char* p, const char* t) {
    const std::size_t slot = std::size_t(p - m_pattern);
    const bool memo = m_memo && slot < kMemoSlots;
    Failure& failed = m_failed[memo ? slot : 0];
    const bool known = memo && failed.generation == m_generation;
    if (known && failed.Reaches(t)) return false;
    const char* const from = t;
    bool plain = true;
    for (;;) {
      if (Match(p + 1, t)) return true;
      if (*t == '\0' || *t == ' ') break;
      plain = plain && *t != '&';
      t = SkipTildes(Step(t));
    }
    if (memo && (!known || from < failed.from)) failed = Failure{m_generation, from, t, plain};
    return false;
  }

  // "*" at some pattern position failed from `from`; its steps went on to
  // `last` (the space or NUL that stopped it).
  struct Failure {
    uint64_t generation = 0;  // the call it belongs to
    const char* from = nullptr;
    const char* last = nullptr;
    bool plain = true;  // no special-character code on the way: every position reached

    // Whether the steps of the "*" lead from `from` to y (never a "~").
    bool Reaches(const char* y) const {
      if (plain) return from <= y && y <= last;
      const char* x = from;
      while (x < y) {
        if (*x == '\0' || *x == ' ') return false;
        x = SkipTildes(Step(x));
      }
      return x == y;
    }
  };

  const char* m_pattern;
  const char* m_start = nullptr;
  WordMatchResult* m_result = nullptr;
  bool m_memo = false;
  uint64_t m_generation = 0;
  Failure m_failed[kMemoSlots];
};

}  // namespace detail
}  // namespace lexvra

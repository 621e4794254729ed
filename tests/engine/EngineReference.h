// Plain reference forms of the engine's folds and matchers, written the
// simplest way the definitions read (recursion, strings), for the model
// tests to hold the engine's fast forms against.
#pragma once

#include "engine/FullText.h"
#include "format/CharacterTable.h"

#include <string>
#include <utility>

namespace lexvra {
namespace reference {

// The whole-key match, recursive.
inline bool Glob(const char* p, const char* t) {
  if (*p == '\0') return *t == '\0';
  if (*p == '*') return Glob(p + 1, t) || (*t != '\0' && Glob(p, t + 1));
  if (*p == '?') return *t != '\0' && Glob(p + 1, t + 1);
  return *p == *t && Glob(p + 1, t + 1);
}

inline int CodeRow(const std::string& s, std::size_t i) {
  if (s[i] != '&' || i + 2 >= s.size()) return -1;
  return SpecialCharRowOf(s[i + 1], s[i + 2]);
}

// A search key: the record up to the terminator, folded unit by unit, cut
// once longer than 87 characters.
inline std::string SearchKey(const std::string& record, bool foldCase, bool foldAccents,
                             bool dropPunct, char terminator) {
  const int column = (foldCase ? 1 : 0) + (foldAccents ? 2 : 0);
  std::string key;
  for (std::size_t i = 0; i < record.size() && record[i] != terminator;) {
    const unsigned char c = static_cast<unsigned char>(record[i]);
    const int row = CodeRow(record, i);
    if (row >= 0) {
      if (!dropPunct || SpecialCharAt(row).kind == kKindLetter)
        key += SpecialCharColumn(row, column);
      i += 3;
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@') {
      key += char(c);
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      key += foldCase ? char(c - 'A' + 'a') : char(c);
      ++i;
    } else {
      if (!dropPunct) key += char(c);
      ++i;
    }
    if (key.size() > 87) break;
  }
  return key;
}

// The search form of one entry text and the text as written afterwards.
inline std::pair<std::string, std::string> SearchForm(std::string source) {
  std::string folded(source.size(), ' ');
  for (std::size_t i = 0; i < source.size();) {
    const char c = source[i];
    const int row = CodeRow(source, i);
    if (row >= 0) {
      if (SpecialCharAt(row).kind == kKindLetter) {
        std::string plain = SpecialCharAt(row).plainLower;
        plain.resize(3, '~');
        folded.replace(i, 3, plain);
      } else {
        source.replace(i, 3, "   ");
      }
      i += 3;
    } else if (c == '{' && i + 2 < source.size() && source[i + 1] >= 'a' && source[i + 1] <= 'z' &&
               source[i + 2] >= 'a' && source[i + 2] <= 'z') {
      source.replace(i, 3, "   ");
      i += 3;
    } else if ((c >= 'a' && c <= 'z') || c == '-' || c == '\'') {
      folded[i++] = c;
    } else if (c >= 'A' && c <= 'Z') {
      folded[i++] = char(c - 'A' + 'a');
    } else {
      source[i++] = ' ';
    }
  }
  return {source, folded};
}

// The word match, recursive, recording length and outcome.
struct WordMatcher {
  const char* start = nullptr;
  WordMatchResult r;

  bool At(const char* p, const char* t) {
    start = t;
    r = {};
    return Match(p, t);
  }
  bool Match(const char* p, const char* t) {
    while (*t == '~') ++t;
    if (*p == '\0') {
      r.length = uint32_t(t - start);
      r.outcome = *t == '\0' ? 2 : (*t == ' ' ? 1 : 0);
      return r.outcome != 0;
    }
    if (*p == '*') {
      if (Match(p + 1, t)) return true;
      if (*t != '\0' && *t != ' ' && *t != '&') return Match(p, t + 1);
      if (*t == '&') return Match(p, t + 3);
      return false;
    }
    if (*p == '?') {
      if (*t != '\0' && *t != ' ' && *t != '&') return Match(p + 1, t + 1);
      if (*t == '&') return Match(p + 1, t + 3);
      return false;
    }
    return *p == *t && Match(p + 1, t + 1);
  }
};

// Whether the term occurs in the text: a test at some word start (the first
// position, or one right after a run of spaces) ends with outcome 1.
inline bool Occurs(const std::string& term, const std::string& text) {
  WordMatcher m;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool wordStart = i == 0 || (text[i - 1] == ' ' && text[i] != ' ');
    if (wordStart && m.At(term.c_str(), text.c_str() + i) && m.r.outcome == 1) return true;
  }
  return false;
}

}  // namespace reference
}  // namespace lexvra

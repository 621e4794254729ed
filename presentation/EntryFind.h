// Finding text in the entry shown (Ctrl+F): where a query occurs in the
// entry pane's DisplayText, read as the pane draws it, and the DisplayText
// with those places marked as full-text hits are ("<" ... ">"), so that the
// pane draws and lays them out with its own machinery. Platform-free.
//
// Matching ignores case and accents: ASCII letters count in lower case,
// letter-like special characters as their plain letters (so "cafe" finds
// "café" and "CAFÉ"), and the query is folded the same way. Tags, numbers
// and marks between letters are passed over; a picture (a boxed number, a
// section word) separates; a line break, a tab or an indent counts as a
// space.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lexvra {

// A place found: DisplayText bytes from the first element's first byte to
// one past the last element's last byte.
struct FindHit {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const FindHit& o) const { return begin == o.begin && end == o.end; }
};

// Every place, left to right and not overlapping, where the query (UTF-8)
// occurs in DisplayText [text, text + size) (which must carry no hit marks
// of its own). Reads only inside the text; none for an empty query.
std::vector<FindHit> FindInDisplayText(const char* text, std::size_t size,
                                       const std::string& queryUtf8);

// The DisplayText with "<" before and ">" after each hit.
std::string MarkFoundText(const std::string& display, const std::vector<FindHit>& hits);

// The state of the find bar over the entries shown: the query, the places
// found in the entry shown and the one the user is at.
class EntryFind {
 public:
  // A new query: its places in display, the first one current.
  void Search(const std::string& queryUtf8, const std::string& display);
  // Another entry shown: the same query's places in it, the first current.
  void Refresh(const std::string& display) { Search(m_query, display); }
  // The next (or previous) place becomes current, round from the last to
  // the first; false when there is none.
  bool Step(bool forward);
  void Clear();

  const std::string& Query() const { return m_query; }
  const std::vector<FindHit>& Hits() const { return m_hits; }
  // The current place, -1 when there is none.
  int Current() const { return m_current; }
  // What the find bar says: "2 of 5", "Not found", or "" without a query.
  std::string Status() const;

 private:
  std::string m_query;
  std::vector<FindHit> m_hits;
  int m_current = -1;
};

}  // namespace lexvra

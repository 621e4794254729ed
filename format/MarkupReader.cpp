/*
 * Parses the number after an opening and tracks which tag a closing brace ends.
 */
#include "format/MarkupReader.h"

namespace lexvra {

TagNumber ReadTagNumber(const char* text, std::size_t at, std::size_t end) {
  TagNumber n;
  n.after = at;
  if (at >= end || text[at] != '#') return n;
  n.present = true;
  n.digits = at + 1;
  std::size_t close = at + 1;
  while (close < end && text[close] != '#') ++close;
  n.close = close;
  // An unclosed number takes the rest of the text.
  n.after = close < end ? close + 1 : end;
  return n;
}

void TagStack::Open(int tag) {
  if (m_depth == m_slots.size()) {
    m_slots.push_back(tag);
  } else {
    m_slots[m_depth] = tag;
  }
  ++m_depth;
}

int TagStack::Close(bool* stray) {
  *stray = m_depth == 0;
  if (m_depth > 0) return m_slots[--m_depth];
  // Slot 0 outlives its tag: after "{ci}}" the second brace yields 40 again.
  return m_slots.empty() ? -1 : m_slots[0];
}

}  // namespace lexvra

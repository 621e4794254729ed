#include "app/core/HistoryRing.h"

namespace lexvra {

void HistoryRing::Clear() {
  m_slots.fill(-1);
  m_top = m_bottom = 0;
}

void HistoryRing::Record(int32_t entry) {
  // uint8_t indexes wrap modulo 256 by themselves. Showing the newest entry
  // again (a second click on it in the list) must not store it twice.
  if (m_slots[uint8_t(m_top - 1)] == entry) return;
  m_slots[m_top] = entry;
  ++m_top;
  if (m_top == m_bottom) ++m_bottom;
}

bool HistoryRing::StepBack(int32_t* entry) {
  if (Empty()) return false;
  --m_top;
  *entry = m_slots[m_top];
  return true;
}

}  // namespace lexvra

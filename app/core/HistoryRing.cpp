/*
 * Keeps visited entries in a fixed ring, addressed by their distance from the oldest through Slot,
 * so that dropping the oldest only moves m_first and copies nothing.
 */
#include "app/core/HistoryRing.h"

namespace lexvra {

void HistoryRing::Clear() {
  m_slots.fill(-1);
  m_first = 0;
  m_count = 0;
  m_at = -1;
}

bool HistoryRing::Visit(int32_t entry) {
  if (m_count > 0 && m_slots[Slot(m_at)] == entry) return false;
  // What Back stepped over is no longer ahead: a new road starts here.
  m_count = m_at + 1;
  if (m_count == kSlots) {
    // The oldest entry's slot becomes position 255, where the new entry is stored.
    m_first = Slot(1);
    --m_count;
  }
  m_slots[Slot(m_count)] = entry;
  m_at = m_count;
  ++m_count;
  return true;
}

int32_t HistoryRing::Current() const {
  return m_count > 0 ? m_slots[Slot(m_at)] : -1;
}

bool HistoryRing::StepBack(int32_t* entry) {
  if (!CanStepBack()) return false;
  --m_at;
  *entry = m_slots[Slot(m_at)];
  return true;
}

bool HistoryRing::StepForward(int32_t* entry) {
  if (!CanStepForward()) return false;
  ++m_at;
  *entry = m_slots[Slot(m_at)];
  return true;
}

}  // namespace lexvra

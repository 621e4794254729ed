// HistoryRing: the entries the user has looked at, for the Back command,
// newest first. 256 slots used as a ring; the history is empty when top
// equals bottom, so it holds at most 255 entries. Never saved.
#pragma once

#include <array>
#include <cstdint>

namespace lexvra {

class HistoryRing {
 public:
  static constexpr int kSlots = 256;

  HistoryRing() { Clear(); }

  // Every slot back to -1 and the ring empty, so that no entry number equals
  // a slot that was never written.
  void Clear();

  // Stores the entry being left. An entry equal to the newest one is not
  // stored again; a full ring drops its oldest entry.
  void Record(int32_t entry);

  // Steps back over the newest entry and hands it out in *entry. False (and
  // *entry untouched) when the history is empty. The slot keeps its value
  // until the next Record overwrites it.
  bool StepBack(int32_t* entry);

  bool Empty() const { return m_top == m_bottom; }
  // Entries held, 0 to 255.
  int Size() const { return (m_top - m_bottom) & (kSlots - 1); }

 private:
  std::array<int32_t, kSlots> m_slots;
  uint8_t m_top = 0;     // the slot the next record goes into
  uint8_t m_bottom = 0;  // the oldest slot still valid
};

}  // namespace lexvra

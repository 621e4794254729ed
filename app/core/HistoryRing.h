// HistoryRing: the entries the user has settled on (looked up, followed,
// clicked), oldest to newest, with the place that Back and Forward have
// reached, as a browser keeps its pages. 256 slots used as a ring: Back
// reaches the 255 entries before the newest. Never saved.
#pragma once

#include <array>
#include <cstdint>

namespace lexvra {

class HistoryRing {
 public:
  static constexpr int kSlots = 256;

  HistoryRing() { Clear(); }

  // Empty, every slot back to -1.
  void Clear();

  // Settles on entry. Visiting the current entry changes nothing. Otherwise
  // the entries after the current place (those Back stepped over) are
  // dropped, entry becomes the newest and the current one, and a full ring
  // drops its oldest. True when entry was stored.
  bool Visit(int32_t entry);

  // The entry at the current place; -1 when the history is empty.
  int32_t Current() const;

  // Moves the current place one entry towards the oldest (Back) or the
  // newest (Forward) and hands that entry out. False, *entry untouched,
  // when there is none that way.
  bool StepBack(int32_t* entry);
  bool StepForward(int32_t* entry);
  bool CanStepBack() const { return m_at > 0; }
  bool CanStepForward() const { return m_count > 0 && m_at < m_count - 1; }

  bool Empty() const { return m_count == 0; }
  // Entries held, 0 to 256.
  int Size() const { return m_count; }

 private:
  // The slot of the i-th entry from the oldest.
  int Slot(int i) const { return (m_first + i) & (kSlots - 1); }

  std::array<int32_t, kSlots> m_slots;
  int m_first = 0;  // slot of the oldest entry
  int m_count = 0;  // entries held
  int m_at = -1;    // the current place, 0 .. m_count - 1; -1 when empty
};

}  // namespace lexvra

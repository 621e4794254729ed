// Random15: a seedable pseudo-random generator of 0 to 32,767 (a linear
// congruential generator). The programs seed it from the clock; tests and
// the command line seed it with a fixed number to get the same draws.
#pragma once

#include <cstdint>

namespace lexvra {

class Random15 {
 public:
  static constexpr int kMax = 32767;

  explicit Random15(std::uint32_t seed = 1) : m_state(seed) {}
  void Seed(std::uint32_t seed) { m_state = seed; }
  // The next value, 0 to 32,767.
  int Next() {
    m_state = m_state * 1103515245u + 12345u;
    return int((m_state >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t m_state;
};

// A seed from the clock (the time of day with sub-second digits, so two
// starts in one second draw differently).
std::uint32_t ClockSeed();

}  // namespace lexvra

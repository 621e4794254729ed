/*
 * Makes a 32-bit seed from the system clock.
 */
#include "format/Random15.h"

#include <chrono>

namespace lexvra {

std::uint32_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  // Mixes in the high half, which the cast alone would drop.
  return std::uint32_t(us) ^ std::uint32_t(uint64_t(us) >> 32);
}

}  // namespace lexvra

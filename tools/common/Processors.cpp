/*
 * Counts the affinity mask's processors, falling back on hardware_concurrency, whose 0 for unknown
 * is raised to 1.
 */
#include "tools/common/Processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace lexvra {

int UsableProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return std::max(1, int(std::thread::hardware_concurrency()));
}

}  // namespace lexvra

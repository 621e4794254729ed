#include "engine/ThreadPlacement.h"

#include <sched.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

namespace lexvra {
namespace detail {

int ScanThreadCount(int requested) {
  if (requested > 0) return std::min(requested, kMaxScanThreads);
  int processors = int(std::thread::hardware_concurrency());
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = CPU_COUNT(&allowed);
#endif
  return std::max(1, std::min(processors, kMaxScanThreads));
}

int CurrentProcessor() {
#ifdef __linux__
  return sched_getcpu();
#else
  return -1;
#endif
}

int SpreadTarget(const std::vector<int>& allowed, int k, int from) {
  if (allowed.size() < 2 || from < 0 || k <= 0) return -1;
  // The first allowed processor above `from`, then on round.
  std::size_t i = 0;
  while (i < allowed.size() && allowed[i] <= from) ++i;
  return allowed[(i + std::size_t(k - 1)) % allowed.size()];
}

void SpreadScanThread(int k, int from) {
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  int cpu = -1;
  try {  // a thread that cannot be placed runs where it is
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
    cpu = SpreadTarget(cpus, k, from);
  } catch (...) {
    return;
  }
  if (cpu < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  // The first call moves the thread there; the second leaves it there, free
  // to move again.
  if (sched_setaffinity(0, sizeof one, &one) == 0) sched_setaffinity(0, sizeof allowed, &allowed);
#else
  (void)k;
  (void)from;
#endif
}

void ReleaseWorkerMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace detail
}  // namespace lexvra

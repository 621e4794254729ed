// Where the scan threads run: how many a scan may use and on which
// processors they start. The one place that asks the system about
// processors; elsewhere the engine only counts threads.
#pragma once

#include <thread>
#include <vector>

namespace lexvra {
namespace detail {

// Most threads a scan uses.
constexpr int kMaxScanThreads = 16;

// Threads for a scan that decodes many blocks: `requested` when it is above
// 0 (a test's choice), else one per processor this process may run on
// (taskset and cgroup limits narrow the set); always 1 to kMaxScanThreads.
int ScanThreadCount(int requested);

// The processor the calling thread runs on, or -1 where that is unknown.
int CurrentProcessor();

// The processor SpreadScanThread moves the k-th thread to, among the
// allowed processors in increasing order: the k-th after `from`, counting
// round; -1 when fewer than two are allowed or `from` is unknown.
int SpreadTarget(const std::vector<int>& allowed, int k, int from);

// Moves the calling scan thread to the k-th processor after `from` (the
// processor of the thread that started it) among those this process may
// run on, counting round, and then lets it run on any of them again. A new
// thread otherwise starts beside the thread that made it and may share its
// processor for tens of milliseconds, until the scheduler balances them,
// which is most of a scan. Does nothing where the processors cannot be read
// or set.
void SpreadScanThread(int k, int from);

// Gives the memory that ended scan workers freed back to the system. Each
// thread allocates from a malloc arena of its own, which keeps what it
// freed when the thread ends; on a machine with many processors that is a
// few hundred kilobytes of block buffers per worker, after every parallel
// scan. Does nothing where the allocator cannot be asked.
void ReleaseWorkerMemory();

// Starts up to threads - 1 scan workers into workers[0 ..], each running
// work() on a processor of its own (SpreadScanThread); returns how many
// started (fewer when a thread cannot be made: the caller does the rest).
// REQUIRES: workers holds kMaxScanThreads - 1 threads.
template <typename Work>
int StartScanWorkers(std::thread* workers, int threads, const Work& work) {
  int started = 0;
  const int from = CurrentProcessor();
  for (int t = 1; t < threads && t < kMaxScanThreads; ++t) {
    try {
      workers[started] = std::thread([t, from, work] {
        SpreadScanThread(t, from);
        work();
      });
      ++started;
    } catch (...) {
      break;
    }
  }
  return started;
}

}  // namespace detail
}  // namespace lexvra

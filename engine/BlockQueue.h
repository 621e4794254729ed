// The blocks of one region handed out to the threads of a scan, and the wait
// of the thread that walks them in order.
//
// A scan decodes every block of a region (or the ones no cache holds) and
// then takes the results in block order on the calling thread, which alone
// touches the match set and calls the progress callback. The queue hands
// blocks out in increasing order from one counter to the workers and to the
// calling thread: a block is taken by exactly one thread, which works on it
// with buffers of its own and then finishes it. WaitFor(k) returns once
// block k is finished, and the calling thread works on the next untaken
// blocks while it waits, so it never idles while work remains. With no
// workers the calling thread takes every block itself, in order, right when
// the walk reaches it: that is the scan on one processor, with nothing
// started and nothing allocated.
//
// What a block's work produced is the scan's business (each block has its
// own slots there, so no two threads write the same memory); finishing a
// block publishes it: what its thread wrote before Finish is seen by the
// thread that WaitFor returns to.
#pragma once

#include "engine/DictionaryFile.h"
#include "engine/ThreadPlacement.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lexvra {
namespace detail {

class BlockQueue {
 public:
  // Blocks 0 .. count - 1, none taken. REQUIRES: 0 <= count <= kMaxTextBlocks.
  explicit BlockQueue(int count);
  ~BlockQueue() { Stop(); }
  BlockQueue(const BlockQueue&) = delete;
  BlockQueue& operator=(const BlockQueue&) = delete;

  // Block k needs no work (a cache holds it): it is finished from the start.
  // REQUIRES: no thread has taken a block yet.
  void Skip(int k) { m_finished[k].store(true, std::memory_order_relaxed); }

  // Starts up to threads - 1 workers. Each runs makeWork() on its own
  // thread, which gives the worker's work: a callable work(k) for a block k
  // and convertible to false when the worker cannot have its buffers (it
  // then takes nothing). Returns how many started.
  template <typename MakeWork>
  int Start(int threads, const MakeWork& makeWork) {
    m_started = StartScanWorkers(m_workers, threads, [this, makeWork] {
      auto work = makeWork();
      if (!work) return;
      for (int k; (k = Take()) >= 0;) {
        work(k);
        Finish(k);
      }
    });
    return m_started;
  }

  // Returns once block k is finished, working meanwhile on the blocks it
  // takes with work(j) on the calling thread.
  template <typename Work>
  void WaitFor(int k, Work& work) {
    while (!m_finished[k].load(std::memory_order_acquire)) {
      const int j = Take();
      if (j >= 0) {
        work(j);
        Finish(j);
        continue;
      }
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [&] { return m_finished[k].load(std::memory_order_acquire); });
    }
  }

  // No block is taken from now on; the workers finish the block in hand and
  // are joined, and what they freed goes back to the system
  // (ReleaseWorkerMemory). Called again, does nothing.
  void Stop();

 private:
  // The next block nobody has taken, or -1 when none is left or the queue
  // stopped.
  int Take();
  void Finish(int k);

  const int m_count;
  std::atomic<int> m_next{0};
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_finished[kMaxTextBlocks];
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::thread m_workers[kMaxScanThreads];  // joined by Stop
  int m_started = 0;
};

}  // namespace detail
}  // namespace lexvra

#include "engine/BlockQueue.h"

namespace lexvra {
namespace detail {

BlockQueue::BlockQueue(int count) : m_count(count) {
  for (int k = 0; k < count; ++k) m_finished[k].store(false, std::memory_order_relaxed);
}

int BlockQueue::Take() {
  for (;;) {
    if (m_stop.load(std::memory_order_relaxed)) return -1;
    const int k = m_next.fetch_add(1, std::memory_order_relaxed);
    if (k >= m_count) return -1;
    // Skip set these before any thread was started or took a block.
    if (!m_finished[k].load(std::memory_order_relaxed)) return k;
  }
}

void BlockQueue::Finish(int k) {
  {
    // Under the lock, so that a waiter that has just found block k
    // unfinished is asleep before it is told.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished[k].store(true, std::memory_order_release);
  }
  m_wake.notify_all();
}

void BlockQueue::Stop() {
  m_stop.store(true, std::memory_order_relaxed);
  for (int t = 0; t < m_started; ++t) m_workers[t].join();
  if (m_started > 0) ReleaseWorkerMemory();
  m_started = 0;
}

}  // namespace detail
}  // namespace lexvra

// The lock that decides which copy of the program serves the user: an
// exclusive advisory lock (flock) on a file in the runtime folder, held for
// the whole run. The system drops it when its holder ends, however it ends,
// so the lock of a killed copy is free at once and a pid written in a file
// never needs judging. Platform-free (POSIX); nothing throws.
#pragma once

#include <string>

namespace lexvra {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock on the file at path (created, mode 0600, when missing;
  // never through a symbolic link) without waiting. True when this object
  // holds it now; false when another process holds it or the file cannot
  // be opened.
  bool TryTake(const std::string& path);
  void Release();
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace lexvra

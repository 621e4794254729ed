// Arbitrary bytes as the history and the word lists files: read without
// setting anything aside, what was read writes back as a file that reads
// whole and gives the same text again.
#include "app/core/BrowseHistory.h"
#include "app/core/WordLists.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace lexvra;

namespace {

// A file of bytes in memory, named through /proc.
class MemoryFile {
 public:
  MemoryFile(const uint8_t* data, size_t size) {
    m_fd = memfd_create("lexvra-fuzz", 0);
    if (m_fd >= 0 && write(m_fd, data, size) != ssize_t(size)) {
      close(m_fd);
      m_fd = -1;
    }
  }
  ~MemoryFile() {
    if (m_fd >= 0) close(m_fd);
  }
  bool Ok() const { return m_fd >= 0; }
  std::string Path() const { return "/proc/self/fd/" + std::to_string(m_fd); }
  void Replace(const std::string& bytes) {
    if (ftruncate(m_fd, 0) != 0 ||
        pwrite(m_fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
      std::abort();
  }

 private:
  int m_fd = -1;
};

template <typename Store>
void Check(MemoryFile& file, const uint8_t* data, size_t size) {
  file.Replace(std::string(reinterpret_cast<const char*>(data), size));
  Store store;
  (void)store.Load(file.Path(), 0, OnDamage::LeaveIt);
  const std::string text = store.Text();
  file.Replace(text);
  Store again;
  if (again.Load(file.Path(), 0, OnDamage::LeaveIt).outcome != LoadReport::Outcome::Read ||
      again.Text() != text)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFile file(data, size);
  if (!file.Ok()) return 0;
  Check<BrowseHistory>(file, data, size);
  Check<WordLists>(file, data, size);
  return 0;
}

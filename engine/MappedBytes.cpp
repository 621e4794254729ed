/*
 * Maps a byte range of a file for reading, hiding that mmap only accepts page-aligned offsets; Map
 * drops an earlier mapping first, and the destructor the last one.
 */
#include "engine/MappedBytes.h"

#include <sys/mman.h>
#include <unistd.h>

namespace lexvra {

MappedBytes::~MappedBytes() {
  Reset();
}

bool MappedBytes::Map(int fd, uint64_t offset, std::size_t size) {
  Reset();
  const long page = ::sysconf(_SC_PAGESIZE);
  if (fd < 0 || size == 0 || page <= 0) return false;
  // With 4096-byte pages, offset 10000 maps from 8192, and m_data points 1808 bytes into the
  // mapping.
  const uint64_t start = offset - offset % uint64_t(page);
  const std::size_t length = std::size_t(offset - start) + size;
  void* base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, off_t(start));
  if (base == MAP_FAILED) return false;
  m_base = base;
  m_length = length;
  m_data = static_cast<const uint8_t*>(base) + (offset - start);
  m_size = size;
  return true;
}

void MappedBytes::Reset() {
  if (m_base) ::munmap(m_base, m_length);
  m_base = nullptr;
  m_length = 0;
  m_data = nullptr;
  m_size = 0;
}

}  // namespace lexvra

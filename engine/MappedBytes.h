// Bytes of a file mapped read-only into memory, unmapped with their owner.
// The pages stay the file's: the system reads only those that are touched,
// and a mapping costs no copy. A file cut short while it is mapped makes a
// touch of the lost pages fault, so only a caller that holds the mapping
// briefly (the command-line tool) uses one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexvra {

class MappedBytes {
 public:
  MappedBytes() = default;
  ~MappedBytes();
  MappedBytes(const MappedBytes&) = delete;
  MappedBytes& operator=(const MappedBytes&) = delete;

  // Maps size bytes from offset of the open file fd (any offset: the
  // mapping starts at the page that holds it). False, with nothing mapped,
  // when that cannot be done. REQUIRES: size > 0.
  [[nodiscard]] bool Map(int fd, uint64_t offset, std::size_t size);
  void Reset();

  const uint8_t* Data() const { return m_data; }
  std::size_t Size() const { return m_size; }

 private:
  void* m_base = nullptr;  // the mapping
  std::size_t m_length = 0;
  const uint8_t* m_data = nullptr;  // offset within it
  std::size_t m_size = 0;
};

}  // namespace lexvra

// Owned memory for the engine's buffers and caches. Allocation reports
// failure instead of throwing (new with std::nothrow), and the memory goes
// with its owner, so no path can leak it or free it twice.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace lexvra {
namespace detail {

// A fixed-size array. Plain values start undefined; others are made by
// their default constructor, which must not throw.
template <typename T>
class Buffer {
  static_assert(std::is_nothrow_default_constructible<T>::value, "nothing may throw");

 public:
  Buffer() = default;
  Buffer(Buffer&&) noexcept = default;
  Buffer& operator=(Buffer&&) noexcept = default;

  // Replaces the memory with n values; false (and no memory) when it
  // cannot be had.
  [[nodiscard]] bool Allocate(std::size_t n) {
    m_data.reset(n ? new (std::nothrow) T[n] : nullptr);
    m_size = m_data ? n : 0;
    return m_data != nullptr || n == 0;
  }
  void Release() {
    m_data.reset();
    m_size = 0;
  }
  T* Data() { return m_data.get(); }
  const T* Data() const { return m_data.get(); }
  std::size_t Size() const { return m_size; }
  explicit operator bool() const { return m_data != nullptr; }
  T& operator[](std::size_t i) { return m_data[i]; }
  const T& operator[](std::size_t i) const { return m_data[i]; }

 private:
  std::unique_ptr<T[]> m_data;
  std::size_t m_size = 0;
};

// A growable array of plain values on a Buffer: growth reports failure
// instead of throwing. Elements move on growth, so callers keep indexes.
template <typename T>
class PodVec {
  static_assert(std::is_trivially_copyable<T>::value, "plain values only");

 public:
  [[nodiscard]] bool Reserve(std::size_t n) {
    if (n <= m_buffer.Size()) return true;
    std::size_t capacity = m_buffer.Size() ? m_buffer.Size() : 16;
    while (capacity < n) capacity *= 2;
    Buffer<T> grown;
    if (!grown.Allocate(capacity)) return false;
    if (m_size) std::memcpy(grown.Data(), m_buffer.Data(), m_size * sizeof(T));
    m_buffer = std::move(grown);
    return true;
  }
  [[nodiscard]] bool Push(const T& v) {
    if (m_size == m_buffer.Size() && !Reserve(m_size + 1)) return false;
    m_buffer[m_size++] = v;
    return true;
  }
  [[nodiscard]] bool Append(const T* p, std::size_t n) {
    if (!Reserve(m_size + n)) return false;
    if (n) std::memcpy(m_buffer.Data() + m_size, p, n * sizeof(T));
    m_size += n;
    return true;
  }
  // Makes room for n more values after the last and gives where they go;
  // null when memory runs out. Commit(k) then keeps k <= n of them.
  T* Extend(std::size_t n) { return Reserve(m_size + n) ? m_buffer.Data() + m_size : nullptr; }
  void Commit(std::size_t k) { m_size += k; }
  void Release() {
    m_buffer.Release();
    m_size = 0;
  }
  void Clear() { m_size = 0; }  // keeps the memory
  T* Data() { return m_buffer.Data(); }
  const T* Data() const { return m_buffer.Data(); }
  std::size_t Size() const { return m_size; }
  T& operator[](std::size_t i) { return m_buffer[i]; }
  const T& operator[](std::size_t i) const { return m_buffer[i]; }

 private:
  Buffer<T> m_buffer;
  std::size_t m_size = 0;
};

}  // namespace detail
}  // namespace lexvra

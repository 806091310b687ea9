#pragma once

// Bytes appended at the end of memory of the C library's allocator, never
// cleared first: what is reserved and not yet written costs no page, and a
// large buffer grows in place (realloc remaps it). No Python here.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace norvalt::python::bulk {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ByteBuffer(ByteBuffer&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
      std::free(data_);
      data_ = other.data_;
      size_ = other.size_;
      capacity_ = other.capacity_;
      other.data_ = nullptr;
      other.size_ = other.capacity_ = 0;
    }
    return *this;
  }
  ~ByteBuffer() { std::free(data_); }

  char* data() noexcept { return data_; }
  const char* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  void clear() noexcept { size_ = 0; }
  std::string_view view() const noexcept { return {data_, size_}; }

  // Throws std::bad_alloc when memory is short.
  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    void* grown = std::realloc(data_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
  }
  // Room for n more bytes at the end, claimed with commit().
  char* room(std::size_t n) {
    if (capacity_ - size_ < n) reserve(std::max(2 * capacity_, size_ + n + 64));
    return data_ + size_;
  }
  void commit(const char* end) noexcept { size_ = static_cast<std::size_t>(end - data_); }
  void append(const char* bytes, std::size_t n) {
    char* at = room(n);
    if (n > 0) std::memcpy(at, bytes, n);
    size_ += n;
  }
  void append(std::string_view text) { append(text.data(), text.size()); }

  // The memory, for the caller to free() (nullptr when none was reserved);
  // the buffer is left empty.
  char* release() noexcept {
    char* data = data_;
    data_ = nullptr;
    size_ = capacity_ = 0;
    return data;
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace norvalt::python::bulk

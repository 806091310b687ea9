#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace norvalt::types {

// Copies n bytes, reading and writing none outside either range: up to 32
// bytes by two fixed-size copies that overlap (each a move or two, where a
// copy of a size known only at run time is a call); longer ones by memcpy.
inline void copy_bytes(char* to, const char* from, std::size_t n) noexcept {
  const auto two = [&](auto block) {
    constexpr std::size_t B = sizeof block;
    std::memcpy(&block, from, B);
    decltype(block) tail;
    std::memcpy(&tail, from + n - B, B);
    std::memcpy(to, &block, B);
    std::memcpy(to + n - B, &tail, B);
  };
  struct Block16 {
    char bytes[16];
  };
  if (n >= 16 && n <= 32) return two(Block16{});
  if (n >= 8 && n < 16) return two(std::uint64_t{});
  if (n >= 4 && n < 8) return two(std::uint32_t{});
  if (n > 32) {
    std::memcpy(to, from, n);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

// Text of fixed capacity held inline, so results need no heap memory.
// A push onto a full text is refused; the caller decides what that means.
class InlineString {
 public:
  static constexpr std::size_t CAPACITY = 254;

  // The bytes past the length are never read, so they are never cleared
  // (a result holds two texts: clearing them was 510 bytes a result), and a
  // copy takes the used bytes alone. A constant needs every byte set.
  constexpr InlineString() noexcept {
    if (std::is_constant_evaluated()) data_.fill(0);
  }
  constexpr InlineString(const InlineString& other) noexcept : length_(other.length_) { copy_used(other); }
  constexpr InlineString& operator=(const InlineString& other) noexcept {
    length_ = other.length_;
    copy_used(other);
    return *this;
  }

  constexpr bool push(char byte) noexcept {
    if (length_ == CAPACITY) return false;
    data_[length_++] = byte;
    return true;
  }

  // Pushes every byte in turn; answers false if any was refused. (One copy
  // of as many bytes as fit, the same as pushing them one by one.)
  constexpr bool append(std::string_view text) noexcept {
    const std::size_t room = CAPACITY - length_;
    const std::size_t n = text.size() < room ? text.size() : room;
    if (std::is_constant_evaluated()) {
      for (std::size_t i = 0; i < n; ++i) data_[length_ + i] = text[i];
    } else {
      copy_bytes(data_.data() + length_, text.data(), n);
    }
    length_ = static_cast<std::uint8_t>(length_ + n);
    return n == text.size();
  }

  // For a loop that appends many bytes: it writes them into storage()
  // (CAPACITY bytes) with a count of its own and sets the length once at
  // the end. Pushing byte by byte kept the length in memory, a store and a
  // reload for every byte.
  constexpr char* storage() noexcept { return data_.data(); }
  constexpr void set_size(std::size_t size) noexcept { length_ = static_cast<std::uint8_t>(size); }

  constexpr std::string_view as_str() const noexcept { return {data_.data(), length_}; }
  const unsigned char* as_bytes() const noexcept { return reinterpret_cast<const unsigned char*>(data_.data()); }
  constexpr std::size_t size() const noexcept { return length_; }
  constexpr bool empty() const noexcept { return length_ == 0; }
  constexpr unsigned char operator[](std::size_t i) const noexcept { return static_cast<unsigned char>(data_[i]); }

  friend constexpr bool operator==(const InlineString& a, const InlineString& b) noexcept {
    return a.as_str() == b.as_str();
  }

 private:
  // Whole blocks of 32 bytes up to the length (the bytes past it go along,
  // unread): a fixed-size copy is a pair of vector moves, where a copy of
  // the exact length is a call.
  constexpr void copy_used(const InlineString& other) noexcept {
    const std::size_t n = other.length_;
    if (std::is_constant_evaluated()) {
      data_ = other.data_;
      return;
    }
    if (this == &other) return;
    constexpr std::size_t BLOCK = 32;
    std::size_t i = 0;
    for (; i < n && i + BLOCK <= CAPACITY; i += BLOCK) std::memcpy(data_.data() + i, other.data_.data() + i, BLOCK);
    if (i < n) std::memcpy(data_.data() + i, other.data_.data() + i, n - i);
  }

  std::array<char, CAPACITY> data_;
  std::uint8_t length_ = 0;
};

static_assert(sizeof(InlineString) == InlineString::CAPACITY + 1);

}  // namespace norvalt::types

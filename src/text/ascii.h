#pragma once

// ASCII tests and case folding on bytes. Our own, because <cctype> depends
// on the C locale and takes int.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace norvalt::text {

constexpr bool is_digit(unsigned char b) noexcept { return b >= '0' && b <= '9'; }
constexpr bool is_upper(unsigned char b) noexcept { return b >= 'A' && b <= 'Z'; }
constexpr bool is_lower(unsigned char b) noexcept { return b >= 'a' && b <= 'z'; }
constexpr bool is_alpha(unsigned char b) noexcept { return is_upper(b) || is_lower(b); }
constexpr bool is_alnum(unsigned char b) noexcept { return is_digit(b) || is_alpha(b); }
// Upper-case letters and digits: the alphabet of compact identifiers.
constexpr bool is_upper_alnum(unsigned char b) noexcept { return is_digit(b) || is_upper(b); }

constexpr unsigned char to_upper(unsigned char b) noexcept {
  return is_lower(b) ? static_cast<unsigned char>(b - 'a' + 'A') : b;
}
constexpr unsigned char to_lower(unsigned char b) noexcept {
  return is_upper(b) ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}

// True when every byte is an ASCII digit (and for the empty text).
constexpr bool all_digits(std::string_view text) noexcept {
  // Sixteen bytes at a time with no exit inside a block, which the
  // compiler turns into a few vector compares; a block with a non-digit
  // ends the test.
  const auto other = [](char c) { return static_cast<unsigned char>(static_cast<unsigned char>(c) - '0') > 9; };
  std::size_t i = 0;
  for (; text.size() - i >= 16; i += 16) {
    unsigned found = 0;
    for (std::size_t j = 0; j < 16; ++j) found |= other(text[i + j]);
    if (found != 0) return false;
  }
  // The tail (most identifiers are shorter than one block) exits at the
  // first other byte: faster than a branch-free pass over so few bytes.
  for (; i < text.size(); ++i)
    if (other(text[i])) return false;
  return true;
}

// n bytes copied with their ASCII capitals in lower case (bytes from 0x80
// up as they are), eight bytes a step: a branch per byte is a coin toss
// on mixed case. Overlapping ranges are not allowed.
inline void copy_lower(char* to, const char* from, std::size_t n) noexcept {
  constexpr std::uint64_t ONES = 0x0101010101010101u;
  const auto lower = [](std::uint64_t x) {
    const std::uint64_t seven_bits = x & (0x7F * ONES);
    // Bit 7 of each byte: at least 'A', more than 'Z'; neither carries over.
    const std::uint64_t from_a = seven_bits + (0x80 - 'A') * ONES;
    const std::uint64_t past_z = seven_bits + (0x80 - 'Z' - 1) * ONES;
    const std::uint64_t capital = from_a & ~past_z & ~x & (0x80 * ONES);
    return x | (capital >> 2);
  };
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<char>(to_lower(static_cast<unsigned char>(from[i])));
    return;
  }
  // Whole words, then the last eight bytes again: folding is idempotent.
  const auto word_at = [&](std::size_t i) {
    std::uint64_t x;
    std::memcpy(&x, from + i, 8);
    x = lower(x);
    std::memcpy(to + i, &x, 8);
  };
  for (std::size_t i = 0; i + 8 <= n; i += 8) word_at(i);
  word_at(n - 8);
}

constexpr unsigned digit_value(unsigned char b) noexcept { return static_cast<unsigned>(b - '0'); }

}  // namespace norvalt::text

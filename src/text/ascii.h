#pragma once

// ASCII tests and case folding on bytes. Our own, because <cctype> depends
// on the C locale and takes int.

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
  for (char c : text) {
    if (!is_digit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

constexpr unsigned digit_value(unsigned char b) noexcept { return static_cast<unsigned>(b - '0'); }

}  // namespace norvalt::text

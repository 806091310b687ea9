#pragma once

#include <cstdint>
#include <string_view>

namespace norvalt::algorithms::luhn {

// The Luhn sum of ASCII digits (the caller guarantees digits only): from
// the right, even positions add the digit, odd positions its double with
// the digits of the double summed. The one sum that every Luhn user shares.
constexpr unsigned sum(std::string_view digits) noexcept {
  unsigned total = 0;
  bool doubled = false;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const unsigned d = static_cast<unsigned char>(*it) - '0';
    total += doubled ? (d < 5 ? 2 * d : 2 * d - 9) : d;
    doubled = !doubled;
  }
  return total;
}

// True for a digit string, spaces and hyphens allowed anywhere, of 1 to 64
// digits whose Luhn sum is a multiple of 10.
bool validate_str(std::string_view text) noexcept;

// The digit that makes text followed by it pass the Luhn test. Every byte
// counts as the digit value (byte - 48) mod 256, so any text yields a digit.
std::uint8_t check_digit(std::string_view text) noexcept;

}  // namespace norvalt::algorithms::luhn

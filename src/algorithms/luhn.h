#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace norvalt::algorithms::luhn {

// The Luhn sum of ASCII digits (the caller guarantees digits only): from
// the right, even positions add the digit, odd positions its double with
// the digits of the double summed. The one sum that every Luhn user shares.
constexpr unsigned sum(std::string_view digits) noexcept {
  // Taken in pairs from the right, the first as it is and the second
  // doubled by table: no flag flipping from digit to digit, and the adds
  // do not wait for one another.
  constexpr unsigned char DOUBLED[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
  const auto value = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(digits[i]) - '0'); };
  unsigned total = 0;
  std::size_t i = digits.size();
  for (; i >= 2; i -= 2) total += value(i - 1) + DOUBLED[value(i - 2)];
  if (i == 1) total += value(0);
  return total;
}

static_assert(sum("") == 0 && sum("7") == 7 && sum("18") == 10 && sum("12345674") == 30);
static_assert(sum("4000000000000002") == 10 && sum("79927398713") == 70);

// True for a digit string, spaces and hyphens allowed anywhere, of 1 to 64
// digits whose Luhn sum is a multiple of 10.
bool validate_str(std::string_view text) noexcept;

// The digit that makes text followed by it pass the Luhn test. Every byte
// counts as the digit value (byte - 48) mod 256, so any text yields a digit.
std::uint8_t check_digit(std::string_view text) noexcept;

}  // namespace norvalt::algorithms::luhn

#include "algorithms/luhn.h"

#include <array>
#include <cstddef>

#include "text/ascii.h"

namespace norvalt::algorithms::luhn {

bool validate_str(std::string_view text) noexcept {
  constexpr std::size_t MAX_DIGITS = 64;
  std::array<char, MAX_DIGITS> digits;
  std::size_t count = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ' || byte == '-') continue;
    if (!text::is_digit(byte) || count == MAX_DIGITS) return false;
    digits[count++] = c;
  }
  return count > 0 && sum({digits.data(), count}) % 10 == 0;
}

std::uint8_t check_digit(std::string_view text) noexcept {
  unsigned remainder = 0;
  bool doubled = true;  // the check digit will stand at position 0
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const unsigned v = static_cast<unsigned char>(static_cast<unsigned char>(*it) - '0');
    remainder = (remainder + (doubled ? (v < 5 ? 2 * v : 2 * v - 9) : v)) % 10;
    doubled = !doubled;
  }
  return static_cast<std::uint8_t>(remainder == 0 ? 0 : 10 - remainder);
}

}  // namespace norvalt::algorithms::luhn

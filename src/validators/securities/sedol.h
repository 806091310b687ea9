#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::sedol {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure, E::InvalidChecksum};
}();

inline constexpr std::size_t LENGTH = 7;

namespace detail {

// A byte's value (digits as they are, consonants as 10 to 35), or NONE for
// a vowel or any other byte: vowels never appear in a SEDOL.
inline constexpr std::uint8_t NONE = 0xff;
consteval std::array<std::uint8_t, 256> make_values() {
  std::array<std::uint8_t, 256> values{};
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    const bool vowel = c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
    values[b] = text::is_digit(c)             ? static_cast<std::uint8_t>(c - '0')
                : text::is_upper(c) && !vowel ? static_cast<std::uint8_t>(c - 'A' + 10)
                                              : NONE;
  }
  return values;
}
inline constexpr std::array<std::uint8_t, 256> VALUES = make_values();
inline constexpr std::uint8_t WEIGHTS[LENGTH - 1] = {1, 3, 1, 7, 3, 9};

}  // namespace detail

// The check digit of a SEDOL's first six characters (weights 1 3 1 7 3 9,
// the sum's complement to a multiple of 10), or nothing where one is not a
// digit or a consonant. Exactly six bytes.
constexpr std::optional<char> check_digit(std::string_view body) noexcept {
  unsigned sum = 0, none = 0;
  for (std::size_t i = 0; i < LENGTH - 1; ++i) {
    const std::uint8_t value = detail::VALUES[static_cast<unsigned char>(body[i])];
    none |= value == detail::NONE;
    sum += detail::WEIGHTS[i] * value;
  }
  if (none != 0) return std::nullopt;
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

static_assert(check_digit("026349") == '4' && check_digit("B15KXQ") == '8' && check_digit("B0YBKJ") == '7' &&
              check_digit("B0YBLH") == '2');
static_assert(!check_digit("A0YBKJ") && !check_digit("07109_"));

// Stock Exchange Daily Official List number: compaction, seven characters,
// either seven digits (the older form) or a consonant followed by digits and
// consonants, the last a check digit. Formatted without grouping.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::sedol

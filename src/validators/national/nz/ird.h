#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::nz::ird {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure, E::InvalidChecksum};
}();

// The check digit of the eight digits before it (the caller guarantees
// digits; an eight-digit number has a 0 put before it): weights 3 2 7 6 5 4
// 3 2 mod 11, and where that leaves ten, 7 4 3 2 5 2 7 6; nothing where both do.
constexpr std::optional<char> check_digit(std::string_view eight) noexcept {
  constexpr unsigned PRIMARY[8] = {3, 2, 7, 6, 5, 4, 3, 2}, SECONDARY[8] = {7, 4, 3, 2, 5, 2, 7, 6};
  for (const unsigned* weights : {PRIMARY, SECONDARY}) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 8; ++i) sum += weights[i] * text::digit_value(static_cast<unsigned char>(eight[i]));
    const unsigned check = sum % 11 == 0 ? 0 : 11 - sum % 11;
    if (check < 10) return static_cast<char>('0' + check);
  }
  return std::nullopt;
}

// Whether 8 or 9 digits lie in the issued range, above 10 000 000 and below 150 000 000.
constexpr bool in_range(std::string_view digits) noexcept {
  std::uint32_t value = 0;
  for (char c : digits) value = value * 10 + text::digit_value(static_cast<unsigned char>(c));
  return value > 10'000'000 && value < 150'000'000;
}

static_assert(check_digit("04909185") == '0' && check_digit("13641013") == '2');

// New Zealand IRD number: 8 or 9 digits in the issued range, the last a
// check digit by two sets of weights; shown as 49-091-850 or 136-410-132.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::nz::ird

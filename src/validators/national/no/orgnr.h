#pragma once

#include <cstdint>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::no::orgnr {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// The check digit of the first eight digits (the caller guarantees digits),
// weights 3 2 7 6 5 4 3 2 modulo 11, or 10 where no digit fits: such numbers
// are never issued.
constexpr unsigned check_digit(std::string_view eight) noexcept {
  constexpr unsigned WEIGHTS[8] = {3, 2, 7, 6, 5, 4, 3, 2};
  unsigned sum = 0;
  for (std::size_t i = 0; i < 8; ++i) sum += WEIGHTS[i] * text::digit_value(static_cast<unsigned char>(eight[i]));
  const unsigned check = 11 - sum % 11;
  return check == 11 ? 0 : check;
}

// Whether nine digits end in the check digit of the eight before it.
constexpr bool check_holds(std::string_view nine) noexcept {
  return check_digit(nine) == text::digit_value(static_cast<unsigned char>(nine[8]));
}

static_assert(check_holds("988077917") && !check_holds("988077918") && check_holds("995525828"));

// Norwegian organisation number (organisasjonsnummer): nine digits, the last
// a mod 11 check digit; shown as 123 456 789.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::no::orgnr

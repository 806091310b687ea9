#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::au::acn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// The check digit of the first eight digits (the caller guarantees
// digits): weights 8 down to 1, the complement of the sum mod 10.
constexpr char check_digit(std::string_view eight) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < 8; ++i) sum += (8 - i) * text::digit_value(static_cast<unsigned char>(eight[i]));
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

static_assert(check_digit("00408561") == '6' && check_digit("00000001") == '9');

// Australian Company Number: nine digits, the last a check digit; shown as 004 085 616.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::au::acn

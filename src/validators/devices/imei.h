#pragma once

#include <cstddef>
#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::imei {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// The digits of the type allocation code and of the serial number after it.
inline constexpr std::size_t TAC = 8, SERIAL = 6;

// International Mobile Equipment Identity: digits only, fifteen with the
// Luhn check digit last, fourteen without it, or sixteen (IMEISV: the
// software version's two digits in its place, no check digit). Formatted
// as AA-BBBBBB-CCCCCC-D; the details are the TAC, the serial number and
// the form.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::imei

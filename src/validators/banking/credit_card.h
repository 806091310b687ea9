#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::credit_card {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Payment card number: separators dropped, 12 to 19 digits, Luhn check
// digit; the brand comes from the prefix and length and never decides
// validity.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::credit_card

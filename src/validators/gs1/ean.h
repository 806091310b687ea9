#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::ean {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// European Article Number, EAN-8 or EAN-13: digits only, the last a check
// digit with weights 3 and 1 alternating from the right. The formatted text
// is the compact text; an EAN-13 reports its first three digits.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::ean

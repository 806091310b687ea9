#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::bic {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidCountry};
}();

// Business Identifier Code: compaction, 8 or 11 characters (bank code,
// country, location, optional branch). Shape only: a BIC has no check digit.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::bic

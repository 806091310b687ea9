#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::ca::bn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Canadian Business Number: nine digits, the last a Luhn check digit; or the
// fifteen characters of a program account, the nine digits, two letters of
// the program (RT for GST/HST, RP payroll, RC corporate income tax, ...; not
// looked up) and a four-digit reference. Shown as 123456782 or
// 123456782 RT 0001; the details give the form and the program.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::ca::bn

#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::email {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure};
}();

// Syntax of a plain address, local-part@domain, judged byte for byte with
// no compaction: unquoted local part, dot-separated labels of letters,
// digits and hyphens, a last label not made of digits only. Formatted with
// the domain in lower case.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::email

#pragma once

#include <optional>
#include <string_view>

#include "completion/answer.h"
#include "types/validation_result.h"

namespace norvalt::validators::ar::cuit {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidPrefix, E::InvalidChecksum};
}();

inline constexpr std::size_t LENGTH = 11;

// The check digit of a compact text of the first ten digits (weights
// 5 4 3 2 7 6 5 4 3 2 modulo 11, a remainder of 1 giving 9), or nothing
// where no check digit makes it valid.
completion::answer::Text check_part(std::string_view body) noexcept;

// Argentine tax code (CUIT, CUIL): eleven digits, a two-digit type prefix
// of the published set, eight digits and the check digit. Shown as 20-26756539-3.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::ar::cuit

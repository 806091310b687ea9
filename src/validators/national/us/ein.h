#pragma once

#include <array>
#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::us::ein {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidPrefix};
}();

// The two-digit prefixes the IRS assigns, by campus and for online
// applications, as this release (December 2026) knows its list of valid EIN
// prefixes: true where assigned. 00, 07-09, 17-19, 28, 29, 49, 69, 70, 78, 79, 89, 96
// and 97 are not.
inline constexpr std::array<bool, 100> ASSIGNED = [] {
  std::array<bool, 100> assigned{};
  constexpr int RANGES[][2] = {{1, 6}, {10, 16}, {20, 27}, {30, 48}, {50, 68}, {71, 77}, {80, 88}, {90, 95}, {98, 99}};
  for (const auto& range : RANGES)
    for (int p = range[0]; p <= range[1]; ++p) assigned[p] = true;
  return assigned;
}();

// US Employer Identification Number: nine digits under an assigned prefix;
// a format check, there is no check digit. Shown as 12-3456789.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::us::ein

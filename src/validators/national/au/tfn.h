#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::au::tfn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// The weighted sum of a TFN's digits (the caller guarantees digits): nine
// under weights 1 4 3 7 5 8 6 9 10, the older eight under 10 7 8 4 6 3 5 1.
constexpr unsigned weighted_sum(std::string_view digits) noexcept {
  constexpr unsigned NINE[9] = {1, 4, 3, 7, 5, 8, 6, 9, 10};
  constexpr unsigned EIGHT[8] = {10, 7, 8, 4, 6, 3, 5, 1};
  const unsigned* weights = digits.size() == 9 ? NINE : EIGHT;
  unsigned sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i)
    sum += weights[i] * text::digit_value(static_cast<unsigned char>(digits[i]));
  return sum;
}

static_assert(weighted_sum("123456782") % 11 == 0 && weighted_sum("876543210") % 11 == 0);

// Australian Tax File Number: nine digits (or eight, as first issued) whose
// weighted sum is a multiple of 11; shown in groups of three.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::au::tfn

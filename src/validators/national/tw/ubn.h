#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::tw::ubn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;
inline constexpr std::size_t LENGTH = 8;

// The last digit of a compact body of seven digits that makes the sum a
// multiple of ten (valid under the rule before 2023 and after), or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Taiwanese Unified Business Number: eight digits; each times its weight
// (1 2 1 2 1 2 4 1), the digits of each product added up, must give a
// multiple of 5 (of 10 before the numbers of 2023, which are still valid).
// Where the seventh digit is 7, its product 28 may count 10 or 1. The
// formatted text is the compact text.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::tw::ubn

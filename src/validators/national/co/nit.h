#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::co::nit {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;
inline constexpr std::size_t MIN_LENGTH = 8, MAX_LENGTH = 16;

// The check digit of a compact body of 7 to 15 digits (the prime weights
// 3 7 13 17 ... 71 from the right, modulo 11), or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Colombian tax number (NIT of the DIAN): 8 to 16 digits, the last a check
// digit. Shown as 213.123.432-1.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::co::nit

#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::jp::cn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;
inline constexpr std::size_t LENGTH = 13;

// The leading check digit of a compact body of the twelve digits after it,
// or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Japanese Corporate Number (hōjin bangō of the National Tax Agency):
// thirteen digits, the FIRST a check digit, 9 less the sum of the twelve
// after it (weights 1 and 2 alternating from the right) modulo 9. Shown as
// 5-8356-7825-6246.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::jp::cn

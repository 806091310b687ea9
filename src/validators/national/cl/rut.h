#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::cl::rut {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Separators dropped, k folded to K; a 255th kept byte is a length error.
inline constexpr text::CompactionRule COMPACTION{
    .drop = text::SEPARATORS, .fold = text::Fold::Upper, .overflow = types::ErrorKind::InvalidLength};

// The check character of a compact body of seven or eight digits (weights
// 2 to 7 from the right, modulo 11, K standing for ten), or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Chilean RUT (and RUN): seven or eight digits and a check character, a
// digit or K. Shown as 12.531.909-2.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::cl::rut

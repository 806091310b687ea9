#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::cn::ric {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidPrefix, E::InvalidStructure,
                         E::InvalidChecksum};
}();

// Separators dropped, x folded to X; a 255th kept byte is a length error.
inline constexpr text::CompactionRule COMPACTION{
    .drop = text::SEPARATORS, .fold = text::Fold::UpperX, .overflow = types::ErrorKind::InvalidLength};
inline constexpr std::size_t LENGTH = 18;

// The check character of a compact body of seventeen digits whose region
// and birth date pass, or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Chinese resident identity card number (GB 11643-1999): a six-digit region
// code whose first two digits name a province, the birth date as YYYYMMDD,
// a three-digit sequence (odd for men, even for women) and an ISO 7064
// MOD 11-2 check character (X standing for ten). The formatted text is the
// compact text.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::cn::ric

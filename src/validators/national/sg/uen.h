#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::sg::uen {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure, E::InvalidChecksum};
}();

// Separators dropped, letters folded; a 255th kept byte is a length error.
inline constexpr text::CompactionRule COMPACTION{
    .drop = text::SEPARATORS, .fold = text::Fold::Upper, .overflow = types::ErrorKind::InvalidLength};

// The check letter of a compact body of any of the three forms (eight
// digits, nine digits, or R, S or T, two digits, an entity type and four
// digits), or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Singapore Unique Entity Number, in its three forms: a business (eight
// digits and a check letter), a local company (the year and five digits,
// and a check letter) or another entity (R, S or T for the century, two
// digits of the year, one of the entity types, four digits, a check
// letter). The formatted text is the compact text.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::sg::uen

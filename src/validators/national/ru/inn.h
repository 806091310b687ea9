#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::ru::inn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;
inline constexpr std::size_t ENTITY_LENGTH = 10, PERSON_LENGTH = 12;

// The check part of a compact body: one digit after the nine of an
// organisation, two after the ten of a person; nothing for anything else.
completion::answer::Text check_part(std::string_view body) noexcept;

// Russian taxpayer number (INN): ten digits for an organisation (one check
// digit) or twelve for a person (two), each check digit a weighted sum
// modulo 11, then modulo 10. The formatted text is the compact text; the
// details say which form and the region, the first two digits.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::ru::inn

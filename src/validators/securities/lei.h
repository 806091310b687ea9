#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::lei {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Legal Entity Identifier: compaction, twenty letters or digits, MOD 97-10
// over the characters in their own order. Formatted without grouping.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::lei

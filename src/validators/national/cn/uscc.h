#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::cn::uscc {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure, E::InvalidChecksum};
}();

inline constexpr text::CompactionRule COMPACTION = text::CODE_RULE;
inline constexpr std::size_t LENGTH = 18;

// The check character of a compact body of seventeen characters, or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Chinese Unified Social Credit Code (GB 32100-2015): eighteen characters of
// the 31 digits and capitals without I, O, S, V and Z; the registering
// authority, the entity type, a six-digit region code, the organisation
// code and a check character, modulo 31 with the weights 3^i modulo 31.
// The formatted text is the compact text.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::cn::uscc

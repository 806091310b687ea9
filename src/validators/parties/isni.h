#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/compaction.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::isni {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Separators dropped, an x folded to X; a 255th kept byte is a length error.
inline constexpr text::CompactionRule COMPACTION{
    .drop = text::SEPARATORS, .fold = text::Fold::UpperX, .overflow = types::ErrorKind::InvalidLength};

inline constexpr std::size_t LENGTH = 16;

// International Standard Name Identifier: fifteen digits and an ISO 7064
// MOD 11-2 check character (a digit or X). Shown in four groups of four
// joined by spaces; a valid ISNI has no details.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result.
bool is_valid(std::string_view input) noexcept;

// The tests of sixteen compact characters, in order, shared with ORCID,
// whose identifiers are ISNIs: the first one they fail, or none.
std::optional<types::ErrorKind> test(std::string_view compact) noexcept;

}  // namespace norvalt::validators::isni

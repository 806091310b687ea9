#pragma once

#include <string_view>

#include "text/compaction.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::issn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Unlike the other identifiers, the full stop is no separator here: it is
// refused like any other foreign byte.
inline constexpr text::CompactionRule COMPACTION{.drop = "\t -",
                                                 .fold = text::Fold::UpperX,
                                                 .keep = text::Keep::DigitsAndX,
                                                 .refused = types::ErrorKind::InvalidCharset,
                                                 .overflow = types::ErrorKind::InvalidCharset};

// International Standard Serial Number: seven digits and a mod-11 check
// character (X for ten), shown as NNNN-NNNN. A valid result has no details.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::issn

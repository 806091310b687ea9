#pragma once

#include <optional>
#include <string_view>

#include "text/compaction.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::sscc {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Separators dropped, nothing folded: the rule of the EAN.
inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;

// Serial Shipping Container Code: eighteen digits, an extension digit, the
// GS1 company prefix and serial reference, and the GS1 check digit. The
// formatted text is the compact text; the details give the extension digit
// and the GS1 prefix's issuer.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result.
bool is_valid(std::string_view input) noexcept;

inline constexpr std::size_t LENGTH = 18;

}  // namespace norvalt::validators::sscc

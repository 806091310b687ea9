#pragma once

#include <optional>
#include <string_view>

#include "text/compaction.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::gtin {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Separators dropped, nothing folded: the rule of the EAN.
inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;

// Global Trade Item Number: GTIN-8, GTIN-12 (UPC-A), GTIN-13 or GTIN-14,
// digits only, the last the GS1 check digit. The formatted text is the
// compact text; the details give the GTIN-14 form and the GS1 prefix's
// issuer.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result.
bool is_valid(std::string_view input) noexcept;

// The tests of a compact GTIN, in order: the first one it fails, or none.
std::optional<types::ErrorKind> test(std::string_view compact) noexcept;

constexpr bool is_gtin_length(std::size_t n) noexcept { return n == 8 || n == 12 || n == 13 || n == 14; }

}  // namespace norvalt::validators::gtin

#pragma once

#include <optional>
#include <string_view>

#include "text/compaction.h"
#include "types/details.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::iban {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength,    E::InvalidCharset, E::InvalidChecksum,
                         E::InvalidStructure, E::InvalidCountry, E::UnsupportedCountry};
}();

// International Bank Account Number: compaction, shape, country length and
// the MOD 97-10 check digits; formatted in groups of four.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

// The parts of validate that the strict validator builds on.

// The compaction of an IBAN.
inline constexpr text::Compactor COMPACT{text::CODE_RULE};

// The tests of a compact IBAN, in order: the first one it fails, or none.
std::optional<types::ErrorKind> test(std::string_view compact) noexcept;

// The details of a compact IBAN that passed test.
types::details::Iban details(std::string_view compact) noexcept;

}  // namespace norvalt::validators::iban

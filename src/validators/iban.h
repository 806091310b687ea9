#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::iban {

// International Bank Account Number: compaction, shape, country length and
// the MOD 97-10 check digits; formatted in groups of four.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

// MOD 97-10 over the compact IBAN with its first four characters moved to
// the end. The caller guarantees at least four bytes.
bool iban_mod97_check(std::string_view compact) noexcept;

}  // namespace norvalt::validators::iban

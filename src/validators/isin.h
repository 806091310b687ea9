#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::isin {

// International Securities Identification Number: compaction, a two-letter
// prefix, nine letters or digits, a check digit under the Luhn sum of the
// expanded text. Formatted without grouping.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

// True when the Luhn sum of text, each upper-case letter expanded into its
// two-digit value (A = 10 ... Z = 35), is a multiple of 10. False for the
// empty text, any other byte, or an expansion longer than 24 digits.
bool isin_luhn_valid(std::string_view text) noexcept;

}  // namespace norvalt::validators::isin

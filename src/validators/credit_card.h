#pragma once

#include <string_view>

#include "types/details.h"
#include "types/inline_string.h"
#include "types/validation_result.h"

namespace norvalt::validators::credit_card {

// Payment card number: separators dropped, 12 to 19 digits, Luhn check
// digit; the brand comes from the prefix and length and never decides
// validity.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

// The brand of a string of ASCII digits, by the first rule in brand order
// that matches its length and prefix; "unknown" when none does.
types::CardBrand detect_brand(std::string_view digits) noexcept;

// Appends digits to the empty text out in the brand's grouping: 4-6-5 for
// amex, fours for every other brand.
void format_card(std::string_view digits, types::CardBrand brand, types::InlineString& out) noexcept;

}  // namespace norvalt::validators::credit_card

#pragma once

// What the tests and the fuzz targets call beside the payment card
// validator's public functions.

#include <string_view>

#include "types/details.h"
#include "types/inline_string.h"

namespace norvalt::validators::credit_card {

// The brand of a string of ASCII digits, by the first rule in brand order
// that matches its length and prefix; "unknown" when none does.
types::CardBrand detect_brand(std::string_view digits) noexcept;

// The same by every rule in brand order, one after another: the reference
// that the fuzz target holds detect_brand to.
types::CardBrand detect_brand_in_order(std::string_view digits) noexcept;

// The digits in the brand's grouping: 4-6-5 for amex, fours for every other
// brand.
types::InlineString format_card(std::string_view digits, types::CardBrand brand) noexcept;

}  // namespace norvalt::validators::credit_card

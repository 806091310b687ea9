#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::isbn {

// International Standard Book Number, ISBN-10 or ISBN-13 by its length;
// a valid number also carries its form in the other length (an ISBN-13
// under 978 only). Hyphenated at fixed positions, 1-3-5-1 or 3-1-3-5-1.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result.
bool is_valid(std::string_view input) noexcept;

// Ten bytes: nine ASCII digits, then a digit or upper-case X (ten), with the
// weighted sum 10..1 divisible by 11.
bool is_valid_isbn10(std::string_view text) noexcept;

// Thirteen ASCII digits beginning with 978 or 979 whose sum, with weights
// 1 and 3 alternating from the left, is divisible by 10.
bool is_valid_isbn13(std::string_view text) noexcept;

}  // namespace norvalt::validators::isbn

#pragma once

// What the tests and the fuzz targets call beside the ISBN validator's
// public functions.

#include <string_view>

namespace norvalt::validators::isbn {

// Ten bytes: nine ASCII digits, then a digit or upper-case X (ten), with the
// weighted sum 10..1 divisible by 11.
bool is_valid_isbn10(std::string_view text) noexcept;

// Thirteen ASCII digits beginning with 978 or 979 whose sum, with weights
// 1 and 3 alternating from the left, is divisible by 10.
bool is_valid_isbn13(std::string_view text) noexcept;

}  // namespace norvalt::validators::isbn

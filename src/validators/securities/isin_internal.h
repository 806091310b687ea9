#pragma once

// What the tests and the fuzz targets call beside the ISIN validator's
// public functions.

#include <string_view>

namespace norvalt::validators::isin {

// True when the Luhn sum of text, each upper-case letter expanded into its
// two-digit value (A = 10 ... Z = 35), is a multiple of 10. False for the
// empty text, any other byte, or an expansion longer than 24 digits.
bool isin_luhn_valid(std::string_view text) noexcept;

}  // namespace norvalt::validators::isin

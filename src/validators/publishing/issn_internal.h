#pragma once

// What the tests and the fuzz targets call beside the ISSN validator's
// public functions.

#include <string_view>

namespace norvalt::validators::issn {

// Eight bytes: seven ASCII digits, then a digit or upper-case X, with the
// weighted sum 8..1 divisible by 11.
bool issn_checksum_valid(std::string_view text) noexcept;

}  // namespace norvalt::validators::issn

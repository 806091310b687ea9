#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::vat {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure, E::InvalidCountry,
                         E::UnsupportedCountry};
}();

// European VAT identification number: compaction, the two-letter country
// prefix and the national rule of that country. Greece answers to EL and GR.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result texts.
bool is_valid(std::string_view input) noexcept;

// True for exactly the country codes that have a national rule of vat::validate
// (GR, not EL; not XI, which only the strict form knows).
bool is_known_country(unsigned char first, unsigned char second) noexcept;

}  // namespace norvalt::validators::vat

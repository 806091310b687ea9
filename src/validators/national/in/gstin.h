#pragma once

#include <cstddef>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::in::gstin {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure, E::InvalidChecksum};
}();

// The value of a digit or capital letter, 0 to 35.
constexpr unsigned value(char c) noexcept {
  const auto b = static_cast<unsigned char>(c);
  return text::is_digit(b) ? b - '0' : b - 'A' + 10;
}

// The check character of the first fourteen characters (the caller
// guarantees digits and capitals): the Luhn rule in base 36, every second
// value doubled and its two base-36 digits added.
constexpr char check_character(std::string_view fourteen) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < 14; ++i) {
    // a product is below 72, so its two base-36 digits add up to product - 35 from 36 on
    const unsigned product = value(fourteen[i]) * (i % 2 == 0 ? 1 : 2);
    sum += product >= 36 ? product - 35 : product;
  }
  const unsigned check = (36 - sum % 36) % 36;
  return static_cast<char>(check < 10 ? '0' + check : 'A' + check - 10);
}

static_assert(check_character("27AAPFU0939F1Z") == 'V');

// Whether a two-digit state code is one of the GST register: 01 to 38 for
// the states and union territories, 97 for other territory, 99 for the
// centre's jurisdiction.
constexpr bool is_state(std::string_view code) noexcept {
  const unsigned number = 10 * value(code[0]) + value(code[1]);
  return (number >= 1 && number <= 38) || number == 97 || number == 99;
}

// Indian GST identification number: a state code, the holder's PAN, the
// registration's number for that PAN in the state (1-9, A-Z), Z and a
// check character mod 36. The details give the state code and the PAN.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::in::gstin

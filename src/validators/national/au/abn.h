#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::au::abn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// The weighted sum of the nine digits after the two check digits (the
// caller guarantees digits), weights 3 5 7 ... 19.
constexpr unsigned body_sum(std::string_view nine) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < 9; ++i) sum += (3 + 2 * i) * text::digit_value(static_cast<unsigned char>(nine[i]));
  return sum;
}

// Whether eleven digits pass the ABN test: one taken from the first digit,
// weights 10 1 3 5 ... 19, a multiple of 89. The check digits are 10 to 99
// (of two pairs that pass, 0x and 89 + x, the register issues the second).
constexpr bool check_holds(std::string_view eleven) noexcept {
  const unsigned check = 10 * text::digit_value(static_cast<unsigned char>(eleven[0])) +
                         text::digit_value(static_cast<unsigned char>(eleven[1]));
  return check >= 10 && (check + body_sum(eleven.substr(2)) + 89 - 10) % 89 == 0;
}

// The check digits of the nine digits after them.
constexpr unsigned check_digits(std::string_view nine) noexcept {
  const unsigned check = (10 + 89 - body_sum(nine) % 89) % 89;
  return check < 10 ? check + 89 : check;
}

static_assert(check_holds("51824753556") && !check_holds("51824753557") && check_holds("53004085616"));
static_assert(check_digits("824753556") == 51 && !check_holds("09442595399") && check_holds("98442595399"));

// Australian Business Number: eleven digits, the first two check digits
// (mod 89); shown as 51 824 753 556.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::au::abn

#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "text/ascii.h"

namespace norvalt::validators::iban_national {

// The value of two ASCII digits; the caller guarantees digits.
constexpr unsigned two_digits(std::string_view text) noexcept {
  return text::digit_value(static_cast<unsigned char>(text[0])) * 10 +
         text::digit_value(static_cast<unsigned char>(text[1]));
}

// The sum of each digit times its weight, from the first digit on; the
// caller guarantees digits and at least as many of them as weights.
constexpr unsigned weighted_sum(std::string_view digits, std::initializer_list<std::uint8_t> weights) noexcept {
  unsigned sum = 0;
  std::size_t i = 0;
  for (std::uint8_t weight : weights) sum += text::digit_value(static_cast<unsigned char>(digits[i++])) * weight;
  return sum;
}

static_assert(two_digits("07") == 7 && two_digits("98") == 98);
static_assert(weighted_sum("2121100", {9, 7, 3, 1, 9, 7, 3}) == 41);

}  // namespace norvalt::validators::iban_national

#pragma once

#include <cstddef>
#include <string_view>

#include "text/ascii.h"

namespace norvalt::algorithms::mod11_2 {

// The ISO 7064 MOD 11-2 check character of ASCII digits (the caller
// guarantees digits only), X standing for ten: the rule of ISNI and ORCID.
constexpr char check_character(std::string_view digits) noexcept {
  // Doubling modulo 11 after each digit weighs the digit k places from the
  // end by 2^k mod 11, which repeats every ten places: one sum and one
  // remainder, not a remainder a digit.
  constexpr unsigned WEIGHTS[10] = {2, 4, 8, 5, 10, 9, 7, 3, 6, 1};
  const std::size_t n = digits.size();
  unsigned total = 0;
  for (std::size_t i = 0; i < n; ++i)
    total += WEIGHTS[(n - 1 - i) % 10] * text::digit_value(static_cast<unsigned char>(digits[i]));
  const unsigned check = (12 - total % 11) % 11;
  return check == 10 ? 'X' : static_cast<char>('0' + check);
}

// Whether the last character of text is the check character of the ASCII
// digits before it (the caller guarantees digits there).
constexpr bool is_valid(std::string_view text) noexcept {
  return !text.empty() && check_character(text.substr(0, text.size() - 1)) == text.back();
}

static_assert(check_character("000000012103268") == '3' && check_character("000000012281955") == 'X');
static_assert(check_character("000000021825009") == '7' && check_character("000000000000000") == '1');
static_assert(is_valid("0000000218250097") && !is_valid("0000000218250098") && !is_valid(""));

}  // namespace norvalt::algorithms::mod11_2

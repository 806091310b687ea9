#pragma once

#include <cstddef>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::br::cpf {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure, E::InvalidChecksum};
}();

// The check digit after n digits (the caller guarantees digits): weights
// n + 1 down to 2, 0 where the remainder mod 11 is below 2.
constexpr char check_digit(std::string_view digits) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i)
    sum += (digits.size() + 1 - i) * text::digit_value(static_cast<unsigned char>(digits[i]));
  const unsigned r = sum % 11;
  return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

// Both check digits of the nine digits before them.
constexpr void check_digits(std::string_view nine, char (&out)[2]) noexcept {
  char ten[10];
  for (std::size_t i = 0; i < 9; ++i) ten[i] = nine[i];
  out[0] = ten[9] = check_digit(nine);
  out[1] = check_digit(std::string_view(ten, 10));
}

static_assert([] {
  char checks[2];
  check_digits("390533447", checks);
  return checks[0] == '0' && checks[1] == '5';
}());

// Brazilian individual taxpayer number (CPF): nine digits and two check
// digits mod 11; eleven equal digits pass the check but are never issued.
// Shown as 390.533.447-05; the details give the fiscal region of the ninth
// digit (1 to 10, 0 standing for the tenth).
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::br::cpf

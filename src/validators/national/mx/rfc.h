#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::mx::rfc {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure};
}();

// Whether six digits (the caller guarantees digits) are a date YYMMDD; a
// year divisible by four has 29 February (2000 was a leap year, 1900 is
// out of the register's range of birth and incorporation dates in use).
constexpr bool is_date(std::string_view yymmdd) noexcept {
  const auto two = [&](std::size_t i) {
    return 10 * text::digit_value(static_cast<unsigned char>(yymmdd[i])) +
           text::digit_value(static_cast<unsigned char>(yymmdd[i + 1]));
  };
  const unsigned year = two(0), month = two(2), day = two(4);
  constexpr unsigned DAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > DAYS[month - 1]) return false;
  return month != 2 || day < 29 || year % 4 == 0;
}

// The check character of the twelve characters before it (a company's
// eleven with a space before them; the caller guarantees A-Z, & and digits):
// each valued in the order 0-9, A-N, &, O-Z, space, weights 13 down to 2,
// 11 less the sum mod 11, A for ten.
constexpr char check_character(std::string_view body) noexcept {
  const auto value = [](unsigned char c) -> unsigned {
    if (text::is_digit(c)) return c - '0';
    if (c == '&') return 24;
    if (c == ' ') return 37;
    return c <= 'N' ? c - 'A' + 10 : c - 'O' + 25;
  };
  const std::size_t pad = 12 - body.size();  // 1 for a company
  unsigned sum = pad * 13 * 37;
  for (std::size_t i = 0; i < body.size(); ++i) sum += (13 - pad - i) * value(static_cast<unsigned char>(body[i]));
  const unsigned check = (11 - sum % 11) % 11;
  return check == 10 ? 'A' : static_cast<char>('0' + check);
}

static_assert(check_character("GODE561231GR") == '8' && check_character("MAB9307148T") == '4');

// Mexican taxpayer number (RFC): a person's four letters, or a company's
// three (A-Z or &), the date of birth or incorporation YYMMDD and a
// homoclave of three letters or digits; shown as GODE 561231 GR8. The
// details give the type and the date. Its last character is a check
// character that many issued numbers fail, so only the strict form tests it.
// Letters beyond ASCII (Ñ) are not taken.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

namespace strict {

// The codes validate can give: the lenient ones and a failed check character.
inline constexpr types::ErrorSet ERRORS = rfc::ERRORS | types::ErrorSet{types::ErrorKind::InvalidChecksum};

// The lenient tests, then the check character.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace strict

}  // namespace norvalt::validators::mx::rfc

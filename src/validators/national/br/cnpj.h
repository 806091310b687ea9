#pragma once

#include <cstddef>
#include <string_view>

#include "text/ascii.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::br::cnpj {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

// Separators, the slash before the branch among them; letters fold (the
// alphanumeric CNPJ).
inline constexpr text::CompactionRule COMPACTION{
    .drop = "\t -./", .fold = text::Fold::Upper, .overflow = types::ErrorKind::InvalidCharset};

// The check digit after n characters (digits or capitals, the caller
// guarantees them), each valued as its ASCII code less 48: weights 2 to 9
// from the right, repeating; 0 where the remainder mod 11 is below 2.
constexpr char check_digit(std::string_view text) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    sum += (2 + (text.size() - 1 - i) % 8) * (static_cast<unsigned char>(text[i]) - 48u);
  const unsigned r = sum % 11;
  return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

// Both check digits of the twelve characters before them, as two characters.
constexpr void check_digits(std::string_view twelve, char (&out)[2]) noexcept {
  char thirteen[13];
  for (std::size_t i = 0; i < 12; ++i) thirteen[i] = twelve[i];
  out[0] = thirteen[12] = check_digit(twelve);
  out[1] = check_digit(std::string_view(thirteen, 13));
}

static_assert([] {
  char checks[2];
  check_digits("112223330001", checks);
  return checks[0] == '8' && checks[1] == '1';
}());
static_assert([] {
  char checks[2];
  check_digits("12ABC34501DE", checks);
  return checks[0] == '3' && checks[1] == '5';
}());

// Brazilian company number (CNPJ): twelve digits, or from July 2026 digits
// and capital letters, and two check digits mod 11; shown as
// 12.ABC.345/01DE-35. The details give the branch (0001, the head office).
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::br::cnpj

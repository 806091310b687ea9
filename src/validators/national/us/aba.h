#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/details.h"
#include "types/validation_result.h"

namespace norvalt::validators::us::aba {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidPrefix, E::InvalidChecksum};
}();

inline constexpr std::size_t LENGTH = 9;

// The check digit of a routing number's first eight digits (weights 3 7 1
// repeated, the sum's complement to a multiple of 10). Digits only, eight of them.
constexpr char check_digit(std::string_view digits) noexcept {
  constexpr unsigned weights[3] = {3, 7, 1};
  unsigned sum = 0;
  for (std::size_t i = 0; i < LENGTH - 1; ++i) sum += weights[i % 3] * text::digit_value(digits[i]);
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

static_assert(check_digit("11100002") == '5' && check_digit("02100002") == '1' && check_digit("32227162") == '7');

// What the first two digits say: the United States Government (00), a
// Federal Reserve district's banks (01-12), its thrift institutions (21-32)
// and electronic transactions (61-72), or traveler's cheques (80); nothing
// for any other pair, which no routing number begins with.
constexpr std::optional<types::AbaType> type_of(std::string_view digits) noexcept {
  const unsigned prefix = 10 * text::digit_value(digits[0]) + text::digit_value(digits[1]);
  if (prefix == 0) return types::AbaType::Government;
  if (prefix <= 12) return types::AbaType::Primary;
  if (prefix >= 21 && prefix <= 32) return types::AbaType::Thrift;
  if (prefix >= 61 && prefix <= 72) return types::AbaType::Electronic;
  if (prefix == 80) return types::AbaType::TravelersCheque;
  return std::nullopt;
}

// ABA routing transit number: compaction, nine digits, a first pair of the
// published ranges and the 3 7 1 check digit. Formatted without grouping;
// the details are the type of the first pair and its Federal Reserve district.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::us::aba

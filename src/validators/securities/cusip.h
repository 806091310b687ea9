#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::cusip {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

inline constexpr std::size_t LENGTH = 9;
inline constexpr std::size_t ISSUER = 6;

namespace detail {

// What a byte adds to the sum in a plain place (add[0]) and a doubled one
// (add[1]): the digits of its value (0-9, A-Z as 10-35, * @ # as 36-38),
// doubled or not, added up; `other` marks a byte with no value.
struct Entry {
  std::uint8_t add[2];
  std::uint8_t other;
};

consteval std::array<Entry, 256> make_table() {
  std::array<Entry, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    unsigned value = 0;
    if (text::is_digit(c)) {
      value = c - '0';
    } else if (text::is_upper(c)) {
      value = c - 'A' + 10u;
    } else if (c == '*' || c == '@' || c == '#') {
      value = c == '*' ? 36 : c == '@' ? 37 : 38;
    } else {
      table[b].other = 1;
      continue;
    }
    for (unsigned doubled = 0; doubled < 2; ++doubled) {
      const unsigned weighed = value << doubled;
      table[b].add[doubled] = static_cast<std::uint8_t>(weighed / 10 + weighed % 10);
    }
  }
  return table;
}
inline constexpr std::array<Entry, 256> TABLE = make_table();

}  // namespace detail

// The check digit of the first eight characters of a CUSIP (every second
// one doubled, the digits of each value added up, the sum's complement to
// a multiple of 10), or nothing where a byte has no value. Exactly eight bytes.
constexpr std::optional<char> check_digit(std::string_view body) noexcept {
  unsigned sum = 0, other = 0;
  for (std::size_t i = 0; i < LENGTH - 1; ++i) {
    const detail::Entry& e = detail::TABLE[static_cast<unsigned char>(body[i])];
    sum += e.add[i & 1];
    other |= e.other;
  }
  if (other != 0) return std::nullopt;
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

static_assert(check_digit("03783310") == '0' && check_digit("17275R10") == '2' && check_digit("38259P50") == '8');
static_assert(check_digit("0378331*") && !check_digit("0378331_"));

// Committee on Uniform Securities Identification Procedures number:
// compaction, eight digits, capitals or * @ #, and a check digit. Formatted
// without grouping; the details are the issuer (six characters) and the
// issue (two).
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::cusip

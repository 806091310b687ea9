#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::figi {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidPrefix, E::InvalidChecksum};
}();

inline constexpr std::size_t LENGTH = 12;

namespace detail {

// What a byte adds to the sum in a plain place (add[0]) and a doubled one
// (add[1]): the digits of its value (digits as they are, consonants as their
// place among A = 10 ... Z = 35), doubled or not, added up; `other` marks a
// vowel or any other byte, which a FIGI never holds.
struct Entry {
  std::uint8_t add[2];
  std::uint8_t other;
};

consteval std::array<Entry, 256> make_table() {
  std::array<Entry, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    const bool vowel = c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
    if (!text::is_digit(c) && !(text::is_upper(c) && !vowel)) {
      table[b].other = 1;
      continue;
    }
    const unsigned value = text::is_digit(c) ? c - '0' : c - 'A' + 10u;
    for (unsigned doubled = 0; doubled < 2; ++doubled) {
      const unsigned weighed = value << doubled;
      table[b].add[doubled] = static_cast<std::uint8_t>(weighed / 10 + weighed % 10);
    }
  }
  return table;
}
inline constexpr std::array<Entry, 256> TABLE = make_table();

}  // namespace detail

// The check digit of a FIGI's first eleven characters (every second one's
// value doubled, the digits of each value added up, the sum's complement to
// a multiple of 10), or nothing where one is not a digit or a consonant.
// Exactly eleven bytes.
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

// Whether the first three characters of a FIGI of consonants and digits
// can begin one: two consonants that are not a country code the standard
// withholds (BS, BM, GG, GB, GH, KY, VG), then G.
constexpr bool has_prefix(std::string_view text) noexcept {
  if (!text::is_upper(text[0]) || !text::is_upper(text[1]) || text[2] != 'G') return false;
  const std::string_view two = text.substr(0, 2);
  return two != "BS" && two != "BM" && two != "GG" && two != "GB" && two != "GH" && two != "KY" && two != "VG";
}

static_assert(check_digit("BBG000BLNQ1") == '6' && check_digit("BBG000B9XRY") == '4' && !check_digit("BBG000BLNA1"));
static_assert(has_prefix("BBG") && !has_prefix("GGG") && !has_prefix("BBH") && !has_prefix("1BG"));

// Financial Instrument Global Identifier: compaction, twelve digits or
// consonants, two consonants and G first, the last a check digit.
// Formatted without grouping; the details are the two-letter prefix.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::figi

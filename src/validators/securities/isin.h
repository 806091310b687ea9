#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "algorithms/luhn.h"
#include "text/ascii.h"
#include "types/validation_result.h"

namespace norvalt::validators::isin {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum, E::InvalidCountry};
}();

inline constexpr std::size_t LENGTH = 12;

namespace detail {

// What a byte adds to the Luhn sum of the expanded text, by whether the
// last digit of its expansion stands in a doubled place (add[1]) or not
// (add[0]); whether it moves the next byte's place by one digit (a digit)
// or by two (a letter, which keeps the parity); and whether it has no
// expansion at all.
struct LuhnEntry {
  std::uint8_t add[2];
  std::uint8_t flips;
  std::uint8_t other;
};

consteval std::array<LuhnEntry, 256> make_luhn_table() {
  // A digit's addend in place or doubled, from the Luhn sum's own table.
  const auto weigh = [](unsigned digit, unsigned doubled) -> unsigned {
    const auto& addends = algorithms::luhn::detail::ADDENDS;
    return (doubled ? addends.doubled : addends.plain)['0' + digit];
  };
  std::array<LuhnEntry, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    LuhnEntry& e = table[b];
    const auto c = static_cast<unsigned char>(b);
    if (text::is_digit(c)) {
      for (unsigned d = 0; d < 2; ++d) e.add[d] = static_cast<std::uint8_t>(weigh(c - '0', d));
      e.flips = 1;
    } else if (text::is_upper(c)) {
      // Read from the right: the units digit first, in this place; the tens in the next.
      const unsigned value = c - 55u;
      for (unsigned d = 0; d < 2; ++d)
        e.add[d] = static_cast<std::uint8_t>(weigh(value % 10, d) + weigh(value / 10, d ^ 1));
    } else {
      e.other = 1;
    }
  }
  return table;
}
inline constexpr std::array<LuhnEntry, 256> LUHN_TABLE = make_luhn_table();

}  // namespace detail

// The Luhn sum of text with each upper-case letter expanded into its
// two-digit value (A = 10 ... Z = 35), the last digit of the expansion in a
// doubled place when `doubled`, or nothing at any other byte: one table
// look-up a character, with no expansion written out and no branch on
// letters against digits. At most LENGTH characters.
constexpr std::optional<unsigned> expanded_luhn_sum(std::string_view text, unsigned doubled) noexcept {
  unsigned sum = 0, place = doubled, other = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    const detail::LuhnEntry& e = detail::LUHN_TABLE[static_cast<unsigned char>(text[i])];
    sum += e.add[place];
    place ^= e.flips;
    other |= e.other;
  }
  if (other != 0) return std::nullopt;
  return sum;
}

static_assert(expanded_luhn_sum("US0378331005", 0) == 50u && expanded_luhn_sum("XS0000000017", 0) == 30u);
static_assert(expanded_luhn_sum("AU0000XVGZA", 1) == 27u && expanded_luhn_sum("AU0000XVGZA3", 0) == 30u &&
              !expanded_luhn_sum("US03783310x5", 0));

// International Securities Identification Number: compaction, a two-letter
// prefix, nine letters or digits, a check digit under the Luhn sum of the
// expanded text. Formatted without grouping.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::isin

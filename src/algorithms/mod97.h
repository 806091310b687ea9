#pragma once

#include <cstdint>
#include <string_view>

#include "text/ascii.h"

namespace norvalt::algorithms::mod97 {

// ISO 7064 MOD 97-10 done character by character, so no large numbers are
// needed: the remainder never exceeds 979 before a reduction.

// Feeds one character into a running remainder; an upper-case letter counts
// as its two-digit value (A = 10 ... Z = 35), tens first. Any other byte
// leaves the remainder unchanged.
constexpr std::uint32_t step(std::uint32_t r, unsigned char c) noexcept {
  if (text::is_digit(c)) return (r * 10 + text::digit_value(c)) % 97;
  if (text::is_upper(c)) {
    const std::uint32_t v = c - 55u;
    return ((r * 10 + v / 10) % 97 * 10 + v % 10) % 97;
  }
  return r;
}

// The remainder after feeding every character of text, in order, into r.
constexpr std::uint32_t remainder(std::string_view text, std::uint32_t r = 0) noexcept {
  for (char c : text) r = step(r, static_cast<unsigned char>(c));
  return r;
}

static_assert(remainder("A") == 10 && remainder("Z") == 35 && remainder("99") == 2);
// A rotated IBAN: continuing from the remainder of a prefix is the same as
// one pass over the whole text.
static_assert(remainder("WEST12345698765432GB82") == 1);
static_assert(remainder("GB82", remainder("WEST12345698765432")) == 1);

}  // namespace norvalt::algorithms::mod97

#pragma once

#include <cstdint>
#include <string_view>

#include "text/ascii.h"

namespace norvalt::algorithms::mod97 {

// ISO 7064 MOD 97-10 without large numbers: the digits are reduced modulo 97
// often enough that they always fit in 64 bits.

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
// The same value as folding step over the text, but the digits gather in
// 64 bits and are reduced only when a further character could overflow:
// a reduction after every digit made the check a chain of ~30 dependent
// divisions, the longest part of validating an IBAN or a LEI.
constexpr std::uint32_t remainder(std::string_view text, std::uint32_t r = 0) noexcept {
  constexpr std::uint64_t REDUCE_AT = 100'000'000'000'000'000;  // 1e17; * 100 + 99 < 2^64
  std::uint64_t value = r;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (text::is_digit(c)) value = value * 10 + text::digit_value(c);
    else if (text::is_upper(c)) value = value * 100 + (c - 55u);
    else continue;
    if (value >= REDUCE_AT) value %= 97;
  }
  return static_cast<std::uint32_t>(value % 97);
}

// The folded steps, for the tests below: both ways agree.
constexpr std::uint32_t remainder_by_steps(std::string_view text, std::uint32_t r = 0) noexcept {
  for (char c : text) r = step(r, static_cast<unsigned char>(c));
  return r;
}

static_assert(remainder("A") == 10 && remainder("Z") == 35 && remainder("99") == 2);
// A rotated IBAN: continuing from the remainder of a prefix is the same as
// one pass over the whole text.
static_assert(remainder("WEST12345698765432GB82") == 1);
static_assert(remainder("GB82", remainder("WEST12345698765432")) == 1);
static_assert(remainder("99999999999999999999999999999999ZZZZZZZZZZZZZZZZ") ==
              remainder_by_steps("99999999999999999999999999999999ZZZZZZZZZZZZZZZZ"));
static_assert(remainder("Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9", 96) ==
              remainder_by_steps("Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9", 96));

}  // namespace norvalt::algorithms::mod97

#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "text/ascii.h"
#include "text/words.h"

namespace norvalt::algorithms::mod97 {

// ISO 7064 MOD 97-10 without large numbers.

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

namespace detail {

// What a byte adds: its value (0-9 for a digit, 10-35 for A-Z) and how many
// decimal digits it stands for (1 or 2); any other byte adds nothing. Two
// plain tables, so each look-up is one load.
struct Weights {
  std::array<std::uint8_t, 256> value{};
  std::array<std::uint8_t, 256> digits{};
};

consteval Weights make_weights() {
  Weights weights;
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    if (text::is_digit(c)) {
      weights.value[b] = static_cast<std::uint8_t>(text::digit_value(c));
      weights.digits[b] = 1;
    }
    if (text::is_upper(c)) {
      weights.value[b] = static_cast<std::uint8_t>(c - 55u);
      weights.digits[b] = 2;
    }
  }
  return weights;
}
inline constexpr Weights WEIGHTS = make_weights();

// 10^k mod 97 for every k that a text of up to 255 characters reaches.
inline constexpr std::size_t MAX_FAST_LENGTH = 255;
consteval std::array<std::uint8_t, 2 * MAX_FAST_LENGTH + 1> make_powers() {
  std::array<std::uint8_t, 2 * MAX_FAST_LENGTH + 1> powers{};
  std::uint32_t p = 1;
  for (auto& power : powers) {
    power = static_cast<std::uint8_t>(p);
    p = p * 10 % 97;
  }
  return powers;
}
inline constexpr auto POWERS_OF_TEN = make_powers();

}  // namespace detail

namespace detail {

// x mod 97 for x below 2^30 by a multiply and a shift (exact there: the
// multiplier exceeds 2^40 / 97 by 61 / 97). GCC emitted a div instruction
// (~30 cycles) for a plain % 97 at the end of the IBAN check.
constexpr std::uint32_t reduce(std::uint32_t x) noexcept {
  constexpr std::uint64_t MULTIPLIER = 11'335'171'421;  // ceil(2^40 / 97)
  const auto quotient = static_cast<std::uint32_t>(x * MULTIPLIER >> 40);
  return x - quotient * 97;
}
static_assert(reduce(0) == 0 && reduce(96) == 96 && reduce(97) == 0 && reduce(9408) == 96 &&
              reduce(856'800 + 9'312) == (856'800 + 9'312) % 97 && reduce((1u << 30) - 1) == ((1u << 30) - 1) % 97);

using text::all_digits8;
using text::load8;

// The number written by eight ASCII digits (the first byte the most
// significant): pairs, then fours, then the two halves.
constexpr std::uint64_t parse8(std::uint64_t word) noexcept {
  word = (word & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;
  word = (word & 0x00FF00FF00FF00FF) * 6553601 >> 16;
  return (word & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
}

static_assert(parse8(load8("12345678")) == 12345678 && parse8(load8("00000009")) == 9);

// The weighted sum of the characters fed in, from the last to the first:
// each adds its value times the power of ten of its place. At most
// MAX_FAST_LENGTH characters in all.
class ReversedSum {
 public:
  // With DigitRuns, eight digits in a row count as one number, read in a
  // few word operations (after a failed try the next eight go one by one):
  // for texts that are mostly digits, as the account numbers in IBANs are.
  template <bool DigitRuns = false>
  constexpr void feed_reversed(std::string_view text) noexcept {
    std::size_t end = text.size();
    std::size_t scalar_until = end;  // no run of eight is tried above this
    while (end > 0) {
      if (DigitRuns && end >= 8 && end <= scalar_until) {
        const std::uint64_t word = load8(text.data() + end - 8);
        if (all_digits8(word)) {
          sum_ += reduce(static_cast<std::uint32_t>(parse8(word))) * POWERS_OF_TEN[place_];
          place_ += 8;
          end -= 8;
          continue;
        }
        scalar_until = end - 8;
      }
      const auto c = static_cast<unsigned char>(text[--end]);
      const unsigned digits = WEIGHTS.digits[c];
      sum_ += WEIGHTS.value[c] * POWERS_OF_TEN[place_];
      place_ += digits;
      other_ |= digits == 0;
    }
  }
  // Whether a byte fed was neither a digit nor an upper-case letter.
  constexpr bool saw_other() const noexcept { return other_ != 0; }
  // The remainder of r followed by the characters fed.
  constexpr std::uint32_t remainder(std::uint32_t r) const noexcept {
    return reduce(sum_ + r % 97 * POWERS_OF_TEN[place_]);
  }

 private:
  std::uint32_t sum_ = 0;  // below 255 * 35 * 96
  std::size_t place_ = 0;
  unsigned other_ = 0;
};

// MOD 97-10 folded from the first character on, eight at a time: a word of
// eight digits is one number (a few word operations, one reduction); a
// word with a letter or another byte goes byte by byte, still with one
// reduction. The character test rides along: a byte that is neither a
// digit nor an upper-case letter is noted, and adds nothing.
class Folder {
 public:
  constexpr explicit Folder(std::uint32_t r = 0) noexcept : r_(r % 97) {}

  constexpr void feed(std::string_view text) noexcept {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const std::uint64_t word = load8(p + i);
      if (all_digits8(word))
        r_ = reduce(r_ * POWERS_OF_TEN[8] + static_cast<std::uint32_t>(parse8(word)));
      else
        bytes(p + i, 8);
    }
    const std::size_t k = n - i;
    if (k == 0) return;
    if (n >= 8) {
      // The last eight bytes, those already fed read as zeros (leading
      // zeros add nothing): a short tail of digits is one number too.
      const std::uint64_t fed = ~std::uint64_t{0} >> (8 * k);
      const std::uint64_t word = (load8(p + n - 8) & ~fed) | (0x3030303030303030 & fed);
      if (all_digits8(word)) {
        r_ = reduce(r_ * POWERS_OF_TEN[k] + static_cast<std::uint32_t>(parse8(word)));
        return;
      }
    }
    bytes(p + i, k);
  }

  constexpr std::uint32_t remainder() const noexcept { return r_; }
  constexpr bool saw_other() const noexcept { return other_ != 0; }

 private:
  // At most eight bytes: the remainder grows by at most two digits a byte,
  // so 97 * 100^8 bounds the number before its one reduction.
  constexpr void bytes(const char* p, std::size_t count) noexcept {
    std::uint64_t x = r_;
    for (std::size_t j = 0; j < count; ++j) {
      const auto c = static_cast<unsigned char>(p[j]);
      x = x * SCALE[WEIGHTS.digits[c]] + WEIGHTS.value[c];
      other_ |= WEIGHTS.digits[c] == 0;
    }
    r_ = static_cast<std::uint32_t>(x % 97);
  }

  // What the number so far is multiplied by for a byte of 0, 1 or 2 digits.
  static constexpr std::uint8_t SCALE[3] = {1, 10, 100};

  std::uint32_t r_;
  unsigned other_ = 0;
};

// The plain fold of step over text from r: the way for texts longer than
// any identifier, and the value the sums below are checked against. One
// small loop, so that the sums of the usual lengths around it still inline
// into the validators.
constexpr std::uint32_t fold(std::string_view text, std::uint32_t r) noexcept {
  r %= 97;
  for (char c : text) r = step(r, static_cast<unsigned char>(c));
  return r;
}

}  // namespace detail

// The remainder after feeding every character of text, in order, into r.
// The same value as folding step over the text, computed as a sum: each
// character's value times the power of ten of its place, read from the
// right, with the powers modulo 97 from a table. The terms do not depend on
// one another, where a reduction after every digit was a chain of ~30
// dependent divisions, the longest part of validating an IBAN or a LEI.
// Texts longer than any identifier take the plain fold.
constexpr std::uint32_t remainder(std::string_view text, std::uint32_t r = 0) noexcept {
  if (text.size() > detail::MAX_FAST_LENGTH) return detail::fold(text, r);
  detail::ReversedSum sum;
  sum.feed_reversed(text);
  return sum.remainder(r);
}

constexpr bool all_upper_alnum(std::string_view text) noexcept {
  for (char c : text)
    if (detail::WEIGHTS.digits[static_cast<unsigned char>(c)] == 0) return false;
  return true;
}

// remainder(text, r) when every byte of text is a digit or an upper-case
// letter, else nothing: a validator's character test and its check in one
// pass.
constexpr std::optional<std::uint32_t> checked_remainder(std::string_view text, std::uint32_t r = 0) noexcept {
  detail::Folder folder(r);
  folder.feed(text);
  if (folder.saw_other()) return std::nullopt;
  return folder.remainder();
}

// remainder(second, remainder(first)) when every byte of both is a digit or
// an upper-case letter, else nothing: two texts checked as one, with no copy
// of them side by side.
constexpr std::optional<std::uint32_t> checked_remainder_of(std::string_view first, std::string_view second) noexcept {
  detail::Folder folder;
  folder.feed(first);
  folder.feed(second);
  if (folder.saw_other()) return std::nullopt;
  return folder.remainder();
}

// The same for text read with its first `moved` characters at the end, as
// an IBAN is checked: remainder(text.substr(0, moved), remainder(text.substr(moved))).
constexpr std::optional<std::uint32_t> checked_rotated_remainder(std::string_view text, std::size_t moved) noexcept {
  const std::string_view head = text.substr(0, moved);
  return checked_remainder_of(text.substr(head.size()), head);
}

// The two check digits that complete a text whose remainder is r, placed
// after it (LEI) or after its moved characters (IBAN): 98 - (r * 100 mod 97),
// from 2 to 98, so that the whole text leaves remainder 1.
constexpr std::uint32_t check_value(std::uint32_t r) noexcept { return 98 - r % 97 * 100 % 97; }

static_assert(checked_remainder("WEST12345698765432GB82") == 1u);
static_assert(checked_rotated_remainder("GB82WEST12345698765432", 4) == 1u);
static_assert(checked_rotated_remainder("GB82WEST12345698765433", 4) ==
              detail::fold("GB82", detail::fold("WEST12345698765433", 0)));
static_assert(!checked_rotated_remainder("GB82WEST1234569876543/", 4));
static_assert(checked_rotated_remainder("DE89370400440532013000", 4) == 1u);
static_assert(checked_rotated_remainder("LC11ABCD111111111111111111111112", 4) ==
              detail::fold("LC11", detail::fold("ABCD111111111111111111111112", 0)));
static_assert(!checked_remainder("WEST12345698765432gB82") && !checked_remainder("WEST 1"));
static_assert(check_value(remainder("WEST12345698765432GB")) == 82);
static_assert(check_value(remainder("DE", remainder("370400440532013000"))) == 89);
static_assert(remainder("A") == 10 && remainder("Z") == 35 && remainder("99") == 2);
// A rotated IBAN: continuing from the remainder of a prefix is the same as
// one pass over the whole text.
static_assert(remainder("WEST12345698765432GB82") == 1);
static_assert(remainder("GB82", remainder("WEST12345698765432")) == 1);
static_assert(remainder("99999999999999999999999999999999ZZZZZZZZZZZZZZZZ") ==
              detail::fold("99999999999999999999999999999999ZZZZZZZZZZZZZZZZ", 0));
static_assert(remainder("Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9", 96) ==
              detail::fold("Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9Z9", 96));

}  // namespace norvalt::algorithms::mod97

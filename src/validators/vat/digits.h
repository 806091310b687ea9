#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/ascii.h"

// Digit arithmetic shared by the national VAT rules. Every function here
// reads only its argument; the callers have already tested the shape.
namespace norvalt::validators::vat::digits {

// The value of the digit at index i (the caller guarantees a digit there).
constexpr std::uint32_t at(std::string_view text, std::size_t i) noexcept {
  return text::digit_value(static_cast<unsigned char>(text[i]));
}

// The number the digits write, in a type chosen by the caller to hold it.
template <typename T>
constexpr T number(std::string_view digits) noexcept {
  T value = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) value = value * 10 + at(digits, i);
  return value;
}

// Sum of weights[i] times the i-th digit, over the first N digits.
template <std::size_t N>
constexpr std::uint32_t weighted_sum(std::string_view digits, const std::uint32_t (&weights)[N]) noexcept {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < N; ++i) sum += weights[i] * at(digits, i);
  return sum;
}

static_assert(text::all_digits("0123456789") && text::all_digits("") && !text::all_digits("12a"));
static_assert(number<std::uint32_t>("00097") == 97);
static_assert(number<std::uint64_t>("99999999999") == 99'999'999'999ULL);
static_assert(weighted_sum("12345678", {256, 128, 64, 32, 16, 8, 4, 2}) == 1004);

}  // namespace norvalt::validators::vat::digits

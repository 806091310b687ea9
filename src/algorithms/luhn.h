#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "text/words.h"

namespace norvalt::algorithms::luhn {

namespace detail {

// Per byte: what it adds to the Luhn sum in place and doubled. A digit
// adds its value, or its double with the digits of the double summed;
// luhn_generate counts any other byte as the digit value (byte - 48) mod
// 256, reduced here mod 10, which is all a check digit sees.
struct Addends {
  unsigned char plain[256];
  unsigned char doubled[256];
};
consteval Addends make_addends() {
  Addends addends{};
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned v = (b - '0') & 0xFF;
    addends.plain[b] = static_cast<unsigned char>(v % 10);
    addends.doubled[b] = static_cast<unsigned char>((v < 5 ? 2 * v : 2 * v - 9) % 10);
  }
  return addends;
}
inline constexpr Addends ADDENDS = make_addends();

// The Luhn sum of text with its last byte doubled when LastDoubled (the
// text is then followed by its check digit), else in place. Taken in pairs
// from the right, one as it is and one doubled by table: no flag flipping
// from digit to digit, and the adds do not wait for one another.
// The Luhn sum of eight ASCII digits as one word (the first byte the
// lowest), doubled at the bytes of `doubled` (0xFF there): a double of 5 or
// more loses 9, found by the carry of d + 3 into the byte's bit 3. No byte
// carries into the next, and the eight add up below 256.
constexpr std::size_t digits8(std::uint64_t word, std::uint64_t doubled) noexcept {
  constexpr std::uint64_t ONES = 0x0101010101010101;
  const std::uint64_t d = word - ONES * '0';
  const std::uint64_t twice = (d << 1) - (((d + ONES * 3) >> 3) & ONES) * 9;
  return static_cast<std::size_t>((((twice & doubled) | (d & ~doubled)) * ONES) >> 56);
}
static_assert(digits8(0x3938373635343332, 0) == 44 &&
              digits8(0x3938373635343332, ~std::uint64_t{0}) == 4 + 6 + 8 + 1 + 3 + 5 + 7 + 9);

using text::all_digits8;
using text::load8;

// The eight bytes of text (of at least eight) that end before `end`, with
// '0' in place of any that would lie before the text: leading zeros change
// no Luhn sum and pass the digit test.
constexpr std::uint64_t word_ending_at(std::string_view text, std::ptrdiff_t end) noexcept {
  constexpr std::uint64_t ZEROS = 0x3030303030303030;
  if (end >= 8) return load8(text.data() + end - 8);
  if (end <= 0) return ZEROS;
  const unsigned missing = 8 * static_cast<unsigned>(8 - end);
  return load8(text.data()) << missing | ZEROS >> (64 - missing);
}

template <bool LastDoubled>
constexpr std::size_t total(std::string_view text) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char* last = LastDoubled ? ADDENDS.doubled : ADDENDS.plain;
  const unsigned char* before = LastDoubled ? ADDENDS.plain : ADDENDS.doubled;
  std::size_t sum = 0;
  std::size_t i = text.size();
  if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
    // Eight digits a word from the right while they are digits: the word
    // ends an even count from the text's end, so its last byte takes the
    // place of the text's last; other bytes go by the tables below.
    constexpr std::uint64_t EVEN_BYTES = 0x00FF00FF00FF00FF;
    for (; i >= 8; i -= 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i - 8, sizeof word);
      if (!all_digits8(word)) break;
      sum += digits8(word, LastDoubled ? ~EVEN_BYTES : EVEN_BYTES);
    }
  }
  for (; i >= 2; i -= 2) sum += std::size_t{last[byte(i - 1)]} + before[byte(i - 2)];
  if (i == 1) sum += last[byte(0)];
  return sum;
}

}  // namespace detail

// The Luhn sum of ASCII digits (the caller guarantees digits only): from
// the right, even positions add the digit, odd positions its double with
// the digits of the double summed. The one sum that every Luhn user shares.
constexpr unsigned sum(std::string_view digits) noexcept { return static_cast<unsigned>(detail::total<false>(digits)); }

// Whether the last of the ASCII digits (the caller guarantees digits only)
// completes the ones before it: a non-empty text whose sum is a multiple of
// 10. The check of every Luhn user, so the test is written once.
constexpr bool is_valid(std::string_view digits) noexcept { return !digits.empty() && sum(digits) % 10 == 0; }

// The digit that makes text followed by it pass the Luhn test. Every byte
// counts as the digit value (byte - 48) mod 256, so any text yields a digit.
constexpr std::uint8_t check_digit(std::string_view text) noexcept {
  return static_cast<std::uint8_t>((10 - detail::total<true>(text) % 10) % 10);
}

static_assert(sum("") == 0 && sum("7") == 7 && sum("18") == 10 && sum("12345674") == 30);
static_assert(sum("4000000000000002") == 10 && sum("79927398713") == 70);
static_assert(is_valid("79927398713") && !is_valid("79927398710") && !is_valid("") && is_valid("0"));
static_assert(check_digit("") == 0 && check_digit("1234567") == 4 && check_digit("7992739871") == 3);

// The Luhn sum of a text of 8 to 24 bytes when every byte is an ASCII
// digit, else nothing: the digit test and the sum in one pass over three
// words, with no loop and no branch on the bytes. Byte sums of the three
// words are added before the one multiply that totals them (27 at most a
// byte, 216 in all).
constexpr std::optional<unsigned> checked_sum(std::string_view text) noexcept {
  constexpr std::uint64_t ONES = 0x0101010101010101, HIGH = 0xF0F0F0F0F0F0F0F0, ZEROS = 0x3030303030303030;
  // From the right, the second byte of each pair is doubled: in a word that
  // ends an even count from the text's end, the bytes 0, 2, 4 and 6.
  constexpr std::uint64_t DOUBLED = 0x00FF00FF00FF00FF;
  const auto n = static_cast<std::ptrdiff_t>(text.size());
  const std::uint64_t words[3] = {detail::word_ending_at(text, n), detail::word_ending_at(text, n - 8),
                                  detail::word_ending_at(text, n - 16)};
  std::uint64_t other = 0, addends = 0;
  for (const std::uint64_t word : words) {
    other |= ((word & HIGH) ^ ZEROS) | (((word + 0x0606060606060606) & HIGH) ^ ZEROS);
    const std::uint64_t d = word - ONES * '0';
    const std::uint64_t twice = (d << 1) - (((d + ONES * 3) >> 3) & ONES) * 9;
    addends += (twice & DOUBLED) | (d & ~DOUBLED);
  }
  if (other != 0) return std::nullopt;
  return static_cast<unsigned>((addends * ONES) >> 56);
}

static_assert(checked_sum("12345674") == 30u && checked_sum("4000000000000002") == 10u &&
              checked_sum("79927398713") == 70u && checked_sum("999999999999999999999999") == 216u);
static_assert(checked_sum("4111111111111111") == sum("4111111111111111") &&
              checked_sum("6011000990139424") == sum("6011000990139424") &&
              checked_sum("5500005555555559") == sum("5500005555555559") &&
              checked_sum("3530111333300000") == sum("3530111333300000") &&
              checked_sum("4222222222222") == sum("4222222222222") &&
              checked_sum("6759649826438453") == sum("6759649826438453") &&
              checked_sum("4000000000000000006") == sum("4000000000000000006"));
static_assert(!checked_sum("4111 1111 1111 1111") && !checked_sum("411111111111111/") &&
              !checked_sum("/111111111111111") && !checked_sum("41111111:1111111") &&
              !checked_sum("4111111111111\xb1"));

// True for a digit string, spaces and hyphens allowed anywhere, of 1 to 64
// digits whose Luhn sum is a multiple of 10.
bool validate_str(std::string_view text) noexcept;

}  // namespace norvalt::algorithms::luhn

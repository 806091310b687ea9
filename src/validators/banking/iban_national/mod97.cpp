// The national keys that are remainders of 97.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "algorithms/mod97.h"
#include "validators/banking/iban_national/digits.h"
#include "validators/banking/iban_national/national.h"

namespace norvalt::validators::iban_national {
namespace {

// The remainder of digits and upper-case letters by MOD 97-10's reading,
// by the path that takes eight digits at a time (the caller guarantees the
// characters, so there is always an answer).
constexpr std::uint32_t remainder(std::string_view text) noexcept {
  return algorithms::mod97::checked_rotated_remainder(text, 0).value_or(0);
}

static_assert(remainder("539007547034") == algorithms::mod97::remainder("539007547034") &&
              remainder("250120000058984") == 1 && remainder("99") == 2);

// The last two characters of bban as a number.
constexpr unsigned key_of(std::string_view bban) noexcept { return two_digits(bban.substr(bban.size() - 2)); }

// A key of k = 97 - (body * 100 mod 97) makes the whole number a multiple
// of 97; k runs from 1 to 97, so each residue has exactly one key.
constexpr bool multiple_of_97(std::string_view digits) noexcept {
  const unsigned key = key_of(digits);
  return key >= 1 && key <= 97 && remainder(digits) == 0;
}

// The French RIB reads a letter of the account as a digit: A-I as 1-9,
// J-R as 1-9, S-Z as 2-9; a digit as itself. By byte, one load each.
constexpr std::array<std::uint8_t, 256> FRENCH_DIGIT = [] {
  std::array<std::uint8_t, 256> digits{};
  for (unsigned c = '0'; c <= '9'; ++c) digits[c] = static_cast<std::uint8_t>(c - '0');
  for (unsigned c = 'A'; c <= 'I'; ++c) digits[c] = static_cast<std::uint8_t>(1 + (c - 'A'));
  for (unsigned c = 'J'; c <= 'R'; ++c) digits[c] = static_cast<std::uint8_t>(1 + (c - 'J'));
  for (unsigned c = 'S'; c <= 'Z'; ++c) digits[c] = static_cast<std::uint8_t>(2 + (c - 'S'));
  return digits;
}();

static_assert(FRENCH_DIGIT['A'] == 1 && FRENCH_DIGIT['J'] == 1 && FRENCH_DIGIT['R'] == 9 && FRENCH_DIGIT['S'] == 2 &&
              FRENCH_DIGIT['Z'] == 9 && FRENCH_DIGIT['7'] == 7);

// The number that characters [from, to) of text stand for, by the French table.
constexpr std::uint64_t french_number(std::string_view text, std::size_t from, std::size_t to) noexcept {
  std::uint64_t n = 0;
  for (std::size_t i = from; i < to; ++i) n = n * 10 + FRENCH_DIGIT[static_cast<unsigned char>(text[i])];
  return n;
}

}  // namespace

bool mod97_10(std::string_view bban) noexcept {
  // ISO 7064 MOD 97-10: the check pair 98 - (body * 100 mod 97), 02 to 98,
  // leaves the whole BBAN at 1 mod 97.
  const unsigned key = key_of(bban);
  return key >= 2 && key <= 98 && remainder(bban) == 1;
}

bool rib_key(std::string_view bban) noexcept { return multiple_of_97(bban); }

bool france(std::string_view bban) noexcept {
  // Bank (5), branch (5), account (11, letters allowed), key (2): the RIB's
  // own form of "the 23 digits are a multiple of 97", with 89, 15 and 3 the
  // powers of ten of the parts' places mod 97.
  if (bban.size() != 23) return false;
  const unsigned key = key_of(bban);
  const std::uint64_t sum =
      89 * french_number(bban, 0, 5) + 15 * french_number(bban, 5, 10) + 3 * french_number(bban, 10, 21) + key;
  return key >= 1 && key <= 97 && sum % 97 == 0;
}

bool belgium(std::string_view bban) noexcept {
  const unsigned key = key_of(bban);
  return key >= 1 && key <= 97 && remainder(bban.substr(0, 10)) == key % 97;
}

}  // namespace norvalt::validators::iban_national

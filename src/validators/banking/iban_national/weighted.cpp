// The national check digits that are weighted sums of digits.
#include <cstddef>
#include <string_view>

#include "algorithms/luhn.h"
#include "text/ascii.h"
#include "validators/banking/iban_national/digits.h"
#include "validators/banking/iban_national/national.h"

namespace norvalt::validators::iban_national {
namespace {

constexpr unsigned digit(std::string_view text, std::size_t i) noexcept {
  return text::digit_value(static_cast<unsigned char>(text[i]));
}

// Weights 9, 7, 3, 1 repeated from the first digit; the group holds when
// the sum is a multiple of 10 (its last digit, weight 1, the check digit).
constexpr bool sum_9731(std::string_view digits) noexcept {
  constexpr unsigned WEIGHTS[4] = {9, 7, 3, 1};
  unsigned sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += digit(digits, i) * WEIGHTS[i % 4];
  return sum % 10 == 0;
}

// Spain's check digit of ten digits: 11 - (sum mod 11), 11 as 0 and 10 as 1.
constexpr unsigned spanish_digit(unsigned sum) noexcept {
  const unsigned d = 11 - sum % 11;
  return d == 11 ? 0 : d == 10 ? 1 : d;
}

}  // namespace

bool albania(std::string_view bban) noexcept {
  // Bank (3) and branch (4) carry a check digit in front of the account.
  return (weighted_sum(bban, {9, 7, 3, 1, 9, 7, 3}) + digit(bban, 7)) % 10 == 0;
}

bool czech_slovak(std::string_view bban) noexcept {
  // After the bank code (4): the prefix (6) and the account (10), each a
  // multiple of 11 by its weights.
  const std::string_view prefix = bban.substr(4, 6), account = bban.substr(10, 10);
  return weighted_sum(prefix, {10, 5, 8, 4, 2, 1}) % 11 == 0 &&
         weighted_sum(account, {6, 3, 7, 9, 10, 5, 8, 4, 2, 1}) % 11 == 0;
}

bool estonia(std::string_view bban) noexcept {
  // After the bank code (2), the account (14) by the 7-3-1 method: weights
  // 7, 3, 1 from the digit left of the check digit leftwards.
  const std::string_view account = bban.substr(2, 14);
  constexpr unsigned WEIGHTS[3] = {7, 3, 1};
  unsigned sum = digit(account, 13);
  for (std::size_t i = 0; i < 13; ++i) sum += digit(account, 12 - i) * WEIGHTS[i % 3];
  return sum % 10 == 0;
}

bool spain(std::string_view bban) noexcept {
  // Bank (4) and branch (4), then two check digits: the first for bank and
  // branch (as 00 followed by them), the second for the account (10).
  const unsigned first = weighted_sum(bban, {4, 8, 5, 10, 9, 7, 3, 6});
  const unsigned second = weighted_sum(bban.substr(10), {1, 2, 4, 8, 5, 10, 9, 7, 3, 6});
  return digit(bban, 8) == spanish_digit(first) && digit(bban, 9) == spanish_digit(second);
}

bool finland(std::string_view bban) noexcept {
  // The fourteen digits of the account in machine form carry a Luhn digit.
  return algorithms::luhn::is_valid(bban);
}

bool hungary(std::string_view bban) noexcept {
  // Bank, branch and check digit (8), then the account (16, or 8 and eight zeros).
  return sum_9731(bban.substr(0, 8)) && sum_9731(bban.substr(8, 16));
}

bool iceland(std::string_view bban) noexcept {
  // The last ten digits are the holder's national identity number, whose
  // ninth digit makes the sum by these weights a multiple of 11 (a needed
  // 10 is never issued).
  const std::string_view id = bban.substr(12, 10);
  return (weighted_sum(id, {3, 2, 7, 6, 5, 4, 3, 2}) + digit(id, 8)) % 11 == 0;
}

bool norway(std::string_view bban) noexcept {
  // MOD 11 over all eleven digits, the last one weighted 1 (a needed 10 is never issued).
  return (weighted_sum(bban, {5, 4, 3, 2, 7, 6, 5, 4, 3, 2}) + digit(bban, 10)) % 11 == 0;
}

bool poland(std::string_view bban) noexcept {
  // The sort code (8): bank (3), branch (4) and a check digit.
  return (weighted_sum(bban, {3, 9, 7, 1, 3, 9, 7}) + digit(bban, 7)) % 10 == 0;
}

}  // namespace norvalt::validators::iban_national

// The CIN, the control letter of the Italian (and San Marino) BBAN.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/ascii.h"
#include "validators/banking/iban_national/national.h"

namespace norvalt::validators::iban_national {
namespace {

// What a character of an odd place (the first, third, ...) adds: the same
// for a digit and the letter of its rank (0 and A, 1 and B, ... 9 and J).
constexpr std::array<std::uint8_t, 26> ODD = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                              20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// What each byte adds at an odd and at an even place (its rank: 0-9 for a
// digit, 0-25 for a letter), looked up by byte: one load per character.
struct Weights {
  std::array<std::uint8_t, 256> odd{}, even{};
};
constexpr Weights WEIGHTS = [] {
  Weights weights;
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    if (!text::is_digit(c) && !text::is_upper(c)) continue;
    const unsigned rank = text::is_digit(c) ? text::digit_value(c) : c - 'A';
    weights.odd[b] = ODD[rank];
    weights.even[b] = static_cast<std::uint8_t>(rank);
  }
  return weights;
}();

static_assert(WEIGHTS.odd['0'] == 1 && WEIGHTS.odd['A'] == 1 && WEIGHTS.odd['Z'] == 23 && WEIGHTS.even['9'] == 9 &&
              WEIGHTS.even['Z'] == 25);

}  // namespace

bool italy(std::string_view bban) noexcept {
  // The letter of the sum mod 26 over bank (5), branch (5) and account (12):
  // 22 characters after the CIN, taken in pairs of an odd and an even place.
  const std::string_view body = bban.substr(1);
  unsigned sum = 0;
  std::size_t i = 0;
  for (; i + 1 < body.size(); i += 2)
    sum += WEIGHTS.odd[static_cast<unsigned char>(body[i])] + WEIGHTS.even[static_cast<unsigned char>(body[i + 1])];
  if (i < body.size()) sum += WEIGHTS.odd[static_cast<unsigned char>(body[i])];
  return static_cast<unsigned char>(bban[0]) == 'A' + sum % 26;
}

}  // namespace norvalt::validators::iban_national

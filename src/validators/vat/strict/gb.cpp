#include <cstdint>
#include <string_view>

#include "text/ascii.h"
#include "validators/vat/digits.h"
#include "validators/vat/national.h"
#include "validators/vat/strict/rules.h"

namespace norvalt::validators::vat::strict {

// United Kingdom (and Northern Ireland under XI): government departments GD
// 000 to 499, health authorities HA 500 to 999, each also in the longer form
// GD8888 or HA8888, the three digits and their remainder mod 97 as a check
// pair (GD888810003); otherwise nine digits with a weighted mod 97 check and
// an optional three-digit branch. The check block (8th and 9th digits, 00 to
// 96) makes the total a multiple of 97, or, in the series restarted at
// 100 000 000 in 2009, the total plus 55. Nine digits from 01 to 09 are
// reserved for references other than VAT (00 is the Isle of Man).
Outcome gb::check(std::string_view part) noexcept {
  if (part.size() == 5 || (part.size() == 11 && !text::is_digit(part[0]))) {
    const bool longer = part.size() == 11;
    const std::string_view letters = part.substr(0, 2), tail = part.substr(longer ? 6 : 2);
    if ((letters != "GD" && letters != "HA") || (longer && part.substr(2, 4) != "8888") || !text::all_digits(tail))
      return Outcome::BadShape;
    const auto number = digits::number<std::uint32_t>(tail.substr(0, 3));
    if (letters == "GD" ? number >= 500 : number < 500) return Outcome::BadShape;
    return longer ? checked(number % 97 == digits::number<std::uint32_t>(tail.substr(3))) : Outcome::Valid;
  }
  if ((part.size() != 9 && part.size() != 12) || !text::all_digits(part)) return Outcome::BadShape;
  if (part[0] == '0' && part[1] != '0') return Outcome::BadShape;
  const auto number = digits::number<std::uint32_t>(part.substr(0, 9));
  if (number == 0) return Outcome::BadShape;
  // The total of vat::gb, taken once here for the series it falls in.
  const auto block = digits::number<std::uint32_t>(part.substr(7, 2));
  const std::uint32_t total = digits::weighted_sum(part, {8, 7, 6, 5, 4, 3, 2}) + block;
  const bool first_series = total % 97 == 0, restarted_series = (total + 55) % 97 == 0;
  return checked(block < 97 && (first_series || (restarted_series && number >= 100'000'000)));
}

}  // namespace norvalt::validators::vat::strict

#include <cstdint>
#include <string_view>

#include "text/ascii.h"
#include "validators/vat/strict/dates.h"
#include "validators/vat/digits.h"
#include "validators/vat/national.h"
#include "validators/vat/strict/rules.h"

namespace norvalt::validators::vat::strict {

// Latvia: eleven digits. Legal entities begin with 4 to 9, and their sum
// over weights 9 1 4 8 3 10 2 5 7 6 1 is 3 mod 11. Persons: the birth date
// DDMMYY, a century digit (0 for the 1800s, 1 the 1900s, 2 the 2000s), three
// digits, and a check: 1 plus the sum over weights 10 5 8 4 2 1 6 3 7 9, mod 11, mod 10.
// Persons' codes issued since July 2017 hold no birth date: 32, eight digits
// and the same check (no date begins with day 32).
Outcome lv::check(std::string_view part) noexcept {
  if (!vat::lv::is_valid(part)) return Outcome::BadShape;
  if (part[0] > '3') return checked(digits::weighted_sum(part, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6, 1}) % 11 == 3);
  const std::uint32_t person_check = (1 + digits::weighted_sum(part, {10, 5, 8, 4, 2, 1, 6, 3, 7, 9})) % 11 % 10;
  if (part[0] == '3' && part[1] == '2') return checked(person_check == digits::at(part, 10));
  const std::uint32_t century = digits::at(part, 6);
  const std::uint32_t year = 1800 + 100 * century + digits::number<std::uint32_t>(part.substr(4, 2));
  if (century > 2 || !dates::is_date(year, digits::number<std::uint32_t>(part.substr(2, 2)),
                                     digits::number<std::uint32_t>(part.substr(0, 2))))
    return Outcome::BadShape;
  return checked(person_check == digits::at(part, 10));
}

}  // namespace norvalt::validators::vat::strict

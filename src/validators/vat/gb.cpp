#include "validators/vat/national.h"

#include <cstdint>

#include "validators/vat/digits.h"

namespace norvalt::validators::vat {

// United Kingdom: GD or HA and three digits (government bodies and health
// authorities), also written GD8888 or HA8888, the three digits and a check
// pair of them mod 97; or nine digits with a weighted mod 97 check and an
// optional three-digit branch. The check holds when the total, or the total
// plus 55 (the newer series), is a multiple of 97.
bool gb::is_valid(std::string_view part) noexcept {
  const bool government = part.size() >= 2 && part[0] == 'G' && part[1] == 'D';
  const bool health = part.size() >= 2 && part[0] == 'H' && part[1] == 'A';
  if (part.size() == 5) return (government || health) && text::all_digits(part.substr(2));
  if (part.size() == 11 && (government || health)) {
    if (part.substr(2, 4) != "8888" || !text::all_digits(part.substr(6))) return false;
    return digits::number<std::uint32_t>(part.substr(6, 3)) % 97 == digits::number<std::uint32_t>(part.substr(9));
  }
  if ((part.size() != 9 && part.size() != 12) || !text::all_digits(part)) return false;
  if (digits::number<std::uint32_t>(part.substr(0, 9)) == 0) return false;
  const std::uint32_t total =
      digits::weighted_sum(part, {8, 7, 6, 5, 4, 3, 2}) + digits::number<std::uint32_t>(part.substr(7, 2));
  return total % 97 == 0 || (total + 55) % 97 == 0;
}

}  // namespace norvalt::validators::vat

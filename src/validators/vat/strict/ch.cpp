#include <string_view>

#include "text/ascii.h"
#include "validators/national/ch/uid.h"
#include "validators/vat/national.h"
#include "validators/vat/strict/rules.h"

namespace norvalt::validators::vat::strict {

// Switzerland: the UID (CHE and nine digits, mod 11 check) with the suffix
// of the register's language, MWST, TVA, IVA or TPV, or none.
Outcome ch::check(std::string_view part) noexcept {
  if (part.size() < 10 || part[0] != 'E') return Outcome::BadShape;
  const std::string_view digits = part.substr(1, 9), suffix = part.substr(10);
  if (!text::all_digits(digits)) return Outcome::BadShape;
  if (!suffix.empty() && suffix != "MWST" && suffix != "TVA" && suffix != "IVA" && suffix != "TPV")
    return Outcome::BadShape;
  return checked(validators::ch::uid::check_holds(digits));
}

}  // namespace norvalt::validators::vat::strict

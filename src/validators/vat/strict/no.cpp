#include <string_view>

#include "text/ascii.h"
#include "validators/national/no/orgnr.h"
#include "validators/vat/national.h"
#include "validators/vat/strict/rules.h"

namespace norvalt::validators::vat::strict {

// Norway: the organisation number (nine digits, mod 11 check) followed by
// MVA, as registered traders write it, or given alone.
Outcome no::check(std::string_view part) noexcept {
  if (part.size() < 9) return Outcome::BadShape;
  const std::string_view digits = part.substr(0, 9), suffix = part.substr(9);
  if (!text::all_digits(digits) || (!suffix.empty() && suffix != "MVA")) return Outcome::BadShape;
  return checked(validators::no::orgnr::check_holds(digits));
}

}  // namespace norvalt::validators::vat::strict

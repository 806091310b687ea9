// ISO 7064 MOD 11,10, the hybrid system of the Croatian account.
#include <string_view>

#include "algorithms/mod11_10.h"
#include "validators/banking/iban_national/national.h"

namespace norvalt::validators::iban_national {

static_assert(algorithms::mod11_10::is_valid("1001005") && algorithms::mod11_10::is_valid("1863000160"));

bool croatia(std::string_view bban) noexcept {
  // The bank code (7) and the account (10) each end in their check digit.
  return algorithms::mod11_10::is_valid(bban.substr(0, 7)) && algorithms::mod11_10::is_valid(bban.substr(7, 10));
}

}  // namespace norvalt::validators::iban_national

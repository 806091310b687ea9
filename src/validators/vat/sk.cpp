#include "validators/vat/national.h"

#include "validators/vat/digits.h"

namespace norvalt::validators::vat::sk {

// Slovakia: ten digits; shape only.
bool is_valid(std::string_view part) noexcept {
  return part.size() == 10 && text::all_digits(part);
}

}  // namespace norvalt::validators::vat::sk

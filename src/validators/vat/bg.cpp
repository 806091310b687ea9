#include "validators/vat/national.h"

#include "validators/vat/digits.h"

namespace norvalt::validators::vat::bg {

// Bulgaria: nine digits (companies) or ten (persons); shape only.
bool is_valid(std::string_view part) noexcept {
  return (part.size() == 9 || part.size() == 10) && text::all_digits(part);
}

}  // namespace norvalt::validators::vat::bg

#include "validators/vat/national.h"

#include "validators/vat/digits.h"

namespace norvalt::validators::vat::si {

// Slovenia: eight digits, never beginning with 0; shape only.
bool is_valid(std::string_view part) noexcept {
  return part.size() == 8 && digits::all(part) && part[0] != '0';
}

}  // namespace norvalt::validators::vat::si

#include "validators/vat/national.h"

#include "validators/vat/digits.h"

namespace norvalt::validators::vat::mt {

// Malta: eight digits; shape only (the same test as Denmark).
bool is_valid(std::string_view part) noexcept {
  return part.size() == 8 && text::all_digits(part);
}

}  // namespace norvalt::validators::vat::mt

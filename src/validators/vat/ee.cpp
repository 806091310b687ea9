#include "validators/vat/national.h"

#include "validators/vat/digits.h"

namespace norvalt::validators::vat::ee {

// Estonia: nine digits; shape only.
bool is_valid(std::string_view part) noexcept {
  return part.size() == 9 && digits::all(part);
}

}  // namespace norvalt::validators::vat::ee

#pragma once

#include <string_view>

#include "types/validation_result.h"
#include "validators/vehicles/vin.h"

namespace norvalt::validators::vin::strict {

// The codes validate can give: the lenient form's and a wrong check character.
inline constexpr types::ErrorSet ERRORS = vin::ERRORS | types::ErrorSet{types::ErrorKind::InvalidChecksum};

// A VIN as North America requires it: the lenient tests, then the check
// character of the ninth place (a digit or X). The lenient details.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::vin::strict

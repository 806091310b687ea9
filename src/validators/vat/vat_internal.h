#pragma once

#include <string_view>

#include "types/validation_result.h"

// For the tests and the fuzz targets alone.
namespace norvalt::validators::vat {

// validate as the pipeline gives it from the national rules themselves,
// with no table of shapes: what validate and is_valid are held to.
types::ValidationResult validate_by_rules(std::string_view input) noexcept;

}  // namespace norvalt::validators::vat

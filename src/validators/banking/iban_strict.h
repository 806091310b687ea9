#pragma once

#include <string_view>

#include "validators/banking/iban.h"

#include "data/iban_registry.h"
#include "types/validation_result.h"

namespace norvalt::validators::iban::strict {

// The codes validate can give: those of the lenient form.
inline constexpr types::ErrorSet ERRORS = iban::ERRORS;

// An IBAN as a bank can issue it: the lenient tests, then the BBAN's shape
// by the registry (digits, upper-case letters or either, position by
// position), check digits 02 to 98, and the national check digits inside
// the BBAN where the country has them. The details add the bank and branch
// codes at the registry's positions.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

// Whether a BBAN of the country's length, of digits and upper-case letters
// only, has a digit wherever the registry puts one and a letter wherever it
// puts one: the shape test of validate, shared with the completion of IBANs.
bool has_registry_shape(const data::iban_registry::Country& country, std::string_view bban) noexcept;

}  // namespace norvalt::validators::iban::strict

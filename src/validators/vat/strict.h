#pragma once

#include <string_view>

#include "types/validation_result.h"
#include "validators/vat/vat.h"

namespace norvalt::validators::vat::strict {

// The codes validate can give: the lenient ones and a failed published check digit.
inline constexpr types::ErrorSet ERRORS = vat::ERRORS | types::ErrorSet{types::ErrorKind::InvalidChecksum};

// A VAT identification number held to every published rule of its country:
// the compaction, prefixes and result of vat::validate, then the national
// shape in full and every check digit. A shape the country never issues
// answers invalid_structure, a failed check digit invalid_checksum. Besides
// the 28 countries of vat::validate it knows XI (Northern Ireland), which
// follows the rules of GB and reports XI.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result texts.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::vat::strict

#pragma once

#include <optional>
#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::iban {

// The two MOD 97-10 check digits of an IBAN whose third and fourth
// characters are placeholders (any characters), compacted as the IBAN
// validator compacts; nothing when its country is not in the IBAN registry
// or the rest cannot be a BBAN of that country (length and the class of
// each position). Digits from 02 to 98.
answer::Text check_digits(std::string_view input) noexcept;

// The compact IBAN of a country code and a BBAN, each compacted as the IBAN
// validator compacts; nothing where check_digits would give nothing.
answer::Text make(std::string_view country, std::string_view bban) noexcept;

}  // namespace norvalt::completion::iban

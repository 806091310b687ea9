#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::br::cnpj {

// The two check digits of the first twelve characters of a CNPJ (digits or
// capitals), compacted as the validator compacts; nothing for anything else.
answer::Text check_digits(std::string_view input) noexcept;

}  // namespace norvalt::completion::br::cnpj

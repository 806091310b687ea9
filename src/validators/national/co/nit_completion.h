#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::co::nit {

// The check digit of a NIT from its 7 to 15 digits, compacted as the validator
// compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::co::nit

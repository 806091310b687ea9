#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::sedol {

// The check digit of a SEDOL from its first six characters, compacted as
// the SEDOL validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::sedol

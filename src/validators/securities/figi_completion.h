#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::figi {

// The check digit of a FIGI from its first eleven characters, compacted as
// the FIGI validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::figi

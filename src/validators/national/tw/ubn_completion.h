#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::tw::ubn {

// The last digit of a Unified Business Number from its first seven,
// compacted as the validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::tw::ubn

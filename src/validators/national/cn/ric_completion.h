#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::cn::ric {

// The check character of a resident identity card number from its first
// seventeen digits, compacted as the validator compacts; nothing for
// anything else.
answer::Text check_character(std::string_view input) noexcept;

}  // namespace norvalt::completion::cn::ric

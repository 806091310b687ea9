#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::cn::uscc {

// The check character of a Unified Social Credit Code from its first
// seventeen characters, compacted as the validator compacts; nothing for
// anything else.
answer::Text check_character(std::string_view input) noexcept;

}  // namespace norvalt::completion::cn::uscc

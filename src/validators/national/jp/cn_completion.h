#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::jp::cn {

// The leading check digit of a Corporate Number from the twelve digits after
// it, compacted as the validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::jp::cn

#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::cl::rut {

// The check character of a RUT from its seven or eight digits, compacted as the
// validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::cl::rut

#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::ch::uid {

// The check digit of CHE and eight digits, compacted as the UID validator
// compacts; nothing for anything else or where no digit fits.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::ch::uid

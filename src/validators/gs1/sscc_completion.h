#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::sscc {

// The check digit of an SSCC from its first 17 digits, compacted as the
// SSCC validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::sscc

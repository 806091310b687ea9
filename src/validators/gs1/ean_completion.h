#pragma once

#include <optional>
#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::ean {

// The check digit of an EAN-8 or EAN-13 from its first seven or twelve
// digits, compacted as the EAN validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::ean

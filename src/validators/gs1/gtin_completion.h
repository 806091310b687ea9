#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::gtin {

// The check digit of a GTIN from its first 7, 11, 12 or 13 digits,
// compacted as the GTIN validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::gtin

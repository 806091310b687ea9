#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::cusip {

// The check digit of a CUSIP from its first eight characters, compacted as
// the CUSIP validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::cusip

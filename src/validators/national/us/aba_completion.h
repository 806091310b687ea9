#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::us::aba {

// The check digit of an ABA routing number from its first eight digits,
// compacted as the validator compacts; nothing for anything else, or for a
// first pair no routing number begins with.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::us::aba

#pragma once

#include <optional>
#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::lei {

// The two MOD 97-10 check digits (02 to 98) of a LEI from its first
// eighteen letters or digits, compacted as the LEI validator compacts;
// nothing for anything else.
answer::Text check_digits(std::string_view input) noexcept;

}  // namespace norvalt::completion::lei

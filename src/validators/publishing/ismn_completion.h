#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::ismn {

// The check digit of an ISMN from M and eight digits or 979-0 and eight
// digits, compacted as the ISMN validator compacts; nothing for anything
// else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::ismn

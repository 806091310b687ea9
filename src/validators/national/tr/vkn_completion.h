#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::tr::vkn {

// The check digit of a VKN from its first nine digits, compacted as the
// validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::tr::vkn

#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::au::tfn {

// The ninth digit of a TFN from its first eight; nothing for anything else
// or where no digit fits.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::au::tfn

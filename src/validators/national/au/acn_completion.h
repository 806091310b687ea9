#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::au::acn {

// The check digit of the first eight digits of an ACN; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::au::acn

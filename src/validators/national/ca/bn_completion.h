#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::ca::bn {

// The Luhn check digit of the first eight digits of a business number;
// nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::ca::bn

#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::nz::ird {

// The check digit of the first seven or eight digits of an IRD number;
// nothing for anything else, where no digit fits or where the number falls
// outside the issued range.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::nz::ird

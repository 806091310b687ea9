#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::no::orgnr {

// The check digit of the first eight digits of an organisation number;
// nothing for anything else or where no digit fits.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::no::orgnr

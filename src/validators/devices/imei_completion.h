#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::imei {

// The Luhn check digit of an IMEI from its first fourteen digits, compacted
// as the IMEI validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::imei

#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::ar::cuit {

// The check digit of a CUIT from its first ten digits, compacted as the
// validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::ar::cuit

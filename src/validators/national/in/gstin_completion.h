#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::in::gstin {

// The check character of the first fourteen characters of a GSTIN (digits
// and letters, folded); nothing for anything else.
answer::Text check_character(std::string_view input) noexcept;

}  // namespace norvalt::completion::in::gstin

#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::au::abn {

// The two check digits that stand before the nine digits of an ABN (its
// check part comes first); nothing for anything else.
answer::Text check_digits(std::string_view input) noexcept;

}  // namespace norvalt::completion::au::abn

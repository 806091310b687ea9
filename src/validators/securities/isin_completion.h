#pragma once

#include <optional>
#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::isin {

// The check digit of an ISIN from its first eleven characters (two letters,
// nine letters or digits), compacted as the ISIN validator compacts;
// nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::isin

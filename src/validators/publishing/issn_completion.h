#pragma once

#include <optional>
#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::issn {

// The check character (0 to 9 or X) of an ISSN from its first seven digits,
// compacted as the ISSN validator compacts; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::issn

#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::sg::uen {

// The check letter of a Unique Entity Number from the text before it,
// compacted as the validator compacts; nothing for anything else.
answer::Text check_letter(std::string_view input) noexcept;

}  // namespace norvalt::completion::sg::uen

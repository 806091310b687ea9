#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::isni {

// The check character of an ISNI or ORCID iD from its first 15 digits,
// compacted as their validators compact; nothing for anything else.
answer::Text check_character(std::string_view input) noexcept;

}  // namespace norvalt::completion::isni

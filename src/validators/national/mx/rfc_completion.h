#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::mx::rfc {

// The check character of an RFC's first twelve (a person's) or eleven (a
// company's) characters, of the shape the validator takes; nothing for
// anything else.
answer::Text check_character(std::string_view input) noexcept;

}  // namespace norvalt::completion::mx::rfc

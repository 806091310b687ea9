#pragma once

#include <optional>
#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::isbn {

// The check character of an ISBN from the rest, compacted as the ISBN
// validator compacts: nine digits give the ISBN-10's (0 to 9 or X), twelve
// digits under 978 or 979 the ISBN-13's; nothing for anything else.
answer::Text check_digit(std::string_view input) noexcept;

// The compact ISBN-13 of a valid ISBN (itself, for an ISBN-13), or nothing.
answer::Text to_isbn13(std::string_view input) noexcept;

// The compact ISBN-10 of a valid ISBN-10 or 978 ISBN-13, or nothing (for a
// 979 ISBN-13, which has none).
answer::Text to_isbn10(std::string_view input) noexcept;

}  // namespace norvalt::completion::isbn

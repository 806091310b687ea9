#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::ru::inn {

// The check digits of an INN: one from the first nine digits of an
// organisation's, two from the first ten of a person's, compacted as the
// validator compacts; nothing for anything else.
answer::Text check_digits(std::string_view input) noexcept;

}  // namespace norvalt::completion::ru::inn

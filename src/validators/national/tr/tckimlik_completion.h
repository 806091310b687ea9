#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::tr::tckimlik {

// The two check digits of a T.C. Kimlik No. from its first nine digits,
// compacted as the validator compacts; nothing for anything else.
answer::Text check_digits(std::string_view input) noexcept;

}  // namespace norvalt::completion::tr::tckimlik

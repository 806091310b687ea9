#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::br::cpf {

// The two check digits of the first nine digits of a CPF; nothing for anything else.
answer::Text check_digits(std::string_view input) noexcept;

}  // namespace norvalt::completion::br::cpf

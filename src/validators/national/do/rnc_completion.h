#pragma once

#include <string_view>

#include "completion/answer.h"

// "do" is a keyword of C++: the namespace of the Dominican Republic is do_.
namespace norvalt::completion::do_::rnc {

// The check digit of an RNC from its first eight digits or of a cédula from
// its first ten, compacted as the validator compacts; nothing for anything
// else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::do_::rnc

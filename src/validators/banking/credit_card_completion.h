#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::credit_card {

// The Luhn check digit of a card number from all its digits but the last
// (11 to 18), compacted as the card validator compacts; nothing for
// anything else.
answer::Text check_digit(std::string_view input) noexcept;

}  // namespace norvalt::completion::credit_card

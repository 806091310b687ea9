#pragma once

#include <string_view>

#include "completion/answer.h"

namespace norvalt::completion::vin {

// The check character of a VIN (its ninth, a digit or X) from its seventeen
// characters, whatever stands in the ninth place, compacted as the VIN
// validator compacts; nothing for anything else.
answer::Text check_character(std::string_view input) noexcept;

}  // namespace norvalt::completion::vin

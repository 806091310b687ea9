#pragma once

#include <cstddef>
#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::kr::brn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure};
}();

inline constexpr std::size_t LENGTH = 10;

// South Korean business registration number: a format check only. Ten
// digits: the tax office (101 or above), the type of business (not 00), a
// serial number (not 0000) and a last digit that is not tested, since
// numbers in circulation fail its formula. Shown as 116-82-00276.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::kr::brn

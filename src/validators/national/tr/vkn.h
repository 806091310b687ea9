#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::tr::vkn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;
inline constexpr std::size_t LENGTH = 10;

// The check digit of a compact body of nine digits, or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Turkish tax number (VKN): ten digits, the last a check digit over the
// first nine (each digit plus its place from the right, times a power of
// two, reduced modulo 9). The formatted text is the compact text.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::tr::vkn

#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

namespace norvalt::validators::tr::tckimlik {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidPrefix, E::InvalidChecksum};
}();

inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;
inline constexpr std::size_t LENGTH = 11;

// The two check digits of a compact body of nine digits not starting with
// 0, or nothing.
completion::answer::Text check_part(std::string_view body) noexcept;

// Turkish identity number (T.C. Kimlik No.): eleven digits, the first not
// 0; the tenth is 7 times the sum of the odd places less the sum of the
// even ones, modulo 10, the eleventh the sum of the first ten modulo 10.
// The formatted text is the compact text.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::tr::tckimlik

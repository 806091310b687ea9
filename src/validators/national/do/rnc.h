#pragma once

#include <cstddef>
#include <string_view>

#include "completion/answer.h"
#include "text/compaction.h"
#include "types/validation_result.h"

// "do" is a keyword of C++: the namespace of the Dominican Republic is do_.
namespace norvalt::validators::do_::rnc {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidChecksum};
}();

inline constexpr text::CompactionRule COMPACTION = text::NUMBER_RULE;
inline constexpr std::size_t RNC_LENGTH = 9, CEDULA_LENGTH = 11;

// The check digit of a compact body: of an RNC after eight digits, of a
// cédula after ten; nothing for anything else.
completion::answer::Text check_part(std::string_view body) noexcept;

// Dominican tax number: the nine-digit RNC of an organisation (weights
// 7 9 8 6 5 4 3 2, modulo 11, then modulo 9, plus one) or the eleven-digit
// cédula of a person (Luhn). Shown as 1-01-85004-3 or 224-0002211-1; the
// details say which form.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests.
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::do_::rnc

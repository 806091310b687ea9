#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "algorithms/gs1.h"
#include "text/compaction.h"
#include "types/details.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::ismn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidPrefix, E::InvalidChecksum};
}();

// Separators dropped, letters folded (an m is the M of the old form); a
// 255th kept byte is a length error, as for the other numbers of works.
inline constexpr text::CompactionRule COMPACTION{
    .drop = text::SEPARATORS, .fold = text::Fold::Upper, .overflow = types::ErrorKind::InvalidLength};

// International Standard Music Number: thirteen digits under 979-0, or the
// old ten-character form, M and nine digits. Both end in the GS1 check
// digit of the thirteen-digit form (the M weighs as 979-0 does). The
// formatted text is hyphenated after the prefix, the publisher and the item
// by the publisher ranges; the details give the thirteen-digit form.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result.
bool is_valid(std::string_view input) noexcept;

// The tests of a compact ISMN, in order: the first one it fails, or none.
std::optional<types::ErrorKind> test(std::string_view compact) noexcept;

// 979-0 and the eight digits after the M of a ten-character ISMN (the
// check digit is the same in both forms).
constexpr types::Code<13> to_ismn13(std::string_view ismn10) noexcept {
  types::Code<13> out{{'9', '7', '9', '0'}};
  for (std::size_t i = 1; i < 10; ++i) out.bytes[3 + i] = ismn10[i];
  return out;
}

static_assert(to_ismn13("M230671187").as_str() == "9790230671187");
static_assert(algorithms::gs1::check_digit("979023067118") == '7');

}  // namespace norvalt::validators::ismn

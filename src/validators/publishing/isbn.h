#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "algorithms/gs1.h"
#include "algorithms/mod11.h"
#include "text/compaction.h"
#include "types/details.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::isbn {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidPrefix, E::InvalidChecksum};
}();

// Anything but a digit, X or a separator ends compaction with a length
// error, so text such as "ISBN 0306406152" is refused before any check.
inline constexpr text::CompactionRule COMPACTION{.drop = text::SEPARATORS,
                                                 .fold = text::Fold::UpperX,
                                                 .keep = text::Keep::DigitsAndX,
                                                 .refused = types::ErrorKind::InvalidLength,
                                                 .overflow = types::ErrorKind::InvalidLength};

// International Standard Book Number, ISBN-10 or ISBN-13 by its length;
// a valid number also carries its form in the other length (an ISBN-13
// under 978 only). Hyphenated at fixed positions, 1-3-5-1 or 3-1-3-5-1.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result.
bool is_valid(std::string_view input) noexcept;

// The parts of validate that the completions build on.

// The tests of a compact ISBN, in order: the first one it fails, or none.
// Ten bytes pass as nine ASCII digits and their mod-11 check character (X
// for ten); thirteen as ASCII digits under 978 or 979 with the GS1 check
// digit last.
std::optional<types::ErrorKind> test(std::string_view compact) noexcept;

constexpr bool has_978_or_979(std::string_view text) noexcept {
  return text.starts_with("978") || text.starts_with("979");
}

// 978, the nine leading digits of a valid ISBN-10, and a fresh check digit:
// the ISBN-10's own check character plays no part.
constexpr types::Code<13> to_isbn13(std::string_view isbn10) noexcept {
  types::Code<13> out{{'9', '7', '8'}};
  for (std::size_t i = 0; i < 9; ++i) out.bytes[3 + i] = isbn10[i];
  out.bytes[12] = algorithms::gs1::check_digit({out.bytes.data(), 12});
  return out;
}

// Digits 4 to 12 of a valid 978 ISBN-13 and their ISBN-10 check character.
constexpr types::Code<10> to_isbn10(std::string_view isbn13) noexcept {
  types::Code<10> out;
  for (std::size_t i = 0; i < 9; ++i) out.bytes[i] = isbn13[3 + i];
  out.bytes[9] = algorithms::mod11::check_character(isbn13.substr(3, 9));
  return out;
}

static_assert(to_isbn13("0306406152").as_str() == "9780306406157");
static_assert(to_isbn10("9780804429573").as_str() == "080442957X");

}  // namespace norvalt::validators::isbn

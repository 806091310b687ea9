#include "validators/publishing/ismn.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "algorithms/gs1.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::ismn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The length of the publisher element that starts the eight digits after
// 979-0 (or M), by the ranges of the ISMN agency: 000-099, 1000-3999,
// 40000-69999, 700000-899999, 9000000-9999999.
constexpr std::uint8_t publisher_length(std::string_view digits) noexcept {
  switch (digits[0]) {
    case '0': return 3;
    case '1':
    case '2':
    case '3': return 4;
    case '4':
    case '5':
    case '6': return 5;
    case '7':
    case '8': return 6;
    default: return 7;
  }
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  const bool old_form = compact.size() == 10;
  const std::string_view digits = compact.substr(old_form ? 1 : 4, 8);
  const std::uint8_t publisher = publisher_length(digits);
  const auto item = static_cast<std::uint8_t>(8 - publisher);
  const types::InlineString formatted = old_form ? text::group(compact, '-', {1, publisher, item, 1})
                                                 : text::group(compact, '-', {3, 1, publisher, item, 1});
  return ValidationResult::valid(
      compact_text, formatted,
      types::details::Ismn{.ismn_type = old_form ? types::IsmnType::Ismn10 : types::IsmnType::Ismn13,
                           .ismn13 = old_form ? to_ismn13(compact) : types::Code<13>::from(compact)});
}

}  // namespace

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() == 10) {
    const auto first = static_cast<unsigned char>(compact[0]);
    if (!text::all_digits(compact.substr(1)) || (first != 'M' && !text::is_digit(first)))
      return ErrorKind::InvalidCharset;
    // A digit first is an ISBN-10 or some other number, not an ISMN.
    if (first != 'M') return ErrorKind::InvalidPrefix;
    if (algorithms::gs1::check_digit(to_ismn13(compact).as_str().substr(0, 12)) != compact[9])
      return ErrorKind::InvalidChecksum;
    return std::nullopt;
  }
  if (compact.size() == 13) {
    if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
    if (!compact.starts_with("9790")) return ErrorKind::InvalidPrefix;
    if (!algorithms::gs1::is_valid(compact)) return ErrorKind::InvalidChecksum;
    return std::nullopt;
  }
  return ErrorKind::InvalidLength;
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::ismn

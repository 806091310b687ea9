#include "validators/issn.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"

namespace norvalt::validators::issn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

// Unlike the other identifiers, the full stop is no separator here: it is
// refused like any other foreign byte.
constexpr text::Compactor COMPACT{{.drop = "\t -",
                                   .fold = text::Fold::UpperX,
                                   .keep = text::Keep::DigitsAndX,
                                   .refused = ErrorKind::InvalidCharset,
                                   .overflow = ErrorKind::InvalidCharset}};

constexpr bool leading_seven_are_digits(std::string_view text) noexcept {
  for (std::size_t i = 0; i < 7; ++i) {
    if (!text::is_digit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

bool issn_checksum_valid(std::string_view text) noexcept {
  if (text.size() != 8 || !leading_seven_are_digits(text)) return false;
  const auto last = static_cast<unsigned char>(text[7]);
  unsigned sum = 0;
  if (last == 'X') sum = 10;
  else if (text::is_digit(last)) sum = text::digit_value(last);
  else return false;
  for (unsigned i = 0; i < 7; ++i) {
    sum += (8 - i) * text::digit_value(static_cast<unsigned char>(text[i]));
  }
  return sum % 11 == 0;
}

bool is_valid(std::string_view input) noexcept {
  if (input.empty()) return false;
  const text::Scratch compacted = COMPACT.scratch(input);
  return !compacted.error && issn_checksum_valid(compacted.text());
}

ValidationResult validate(std::string_view input) noexcept {
  if (input.empty()) return ValidationResult::invalid(ErrorKind::InvalidLength);
  const text::Compacted compacted = COMPACT(input);
  if (compacted.error) return ValidationResult::invalid(*compacted.error);
  const std::string_view compact = compacted.text.as_str();

  if (compact.size() != 8) return ValidationResult::invalid(ErrorKind::InvalidLength);
  // Only the check character may be an X.
  if (!leading_seven_are_digits(compact)) return ValidationResult::invalid(ErrorKind::InvalidCharset);
  if (!issn_checksum_valid(compact)) return ValidationResult::invalid(ErrorKind::InvalidChecksum);

  return ValidationResult::valid(compacted.text, text::group(compact, '-', {4}),
                                 types::details::Issn{});
}

}  // namespace norvalt::validators::issn

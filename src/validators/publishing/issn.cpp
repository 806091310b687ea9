#include "validators/publishing/issn.h"

#include <optional>

#include "algorithms/mod11.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/publishing/issn_internal.h"
#include "validators/pipeline.h"

namespace norvalt::validators::issn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

constexpr std::size_t LENGTH = 8;
constexpr std::size_t DISPLAY_LENGTH = 9;

// The tests of a compact ISSN, in order: the first one it fails, or none.
// Inline, into the verdict: the call was a fifth of it.
inline std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  // Only the check character may be an X.
  if (!text::all_digits(compact.substr(0, LENGTH - 1))) return ErrorKind::InvalidCharset;
  if (!algorithms::mod11::is_valid(compact)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, text::group(compact_text.as_str(), '-', {4}), types::details::Issn{});
}

}  // namespace

bool issn_checksum_valid(std::string_view text) noexcept { return !test(text); }

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

namespace {

// An input in the display form (four digits, a hyphen, three digits and
// the check character, a digit or X) is its own formatted text, and its
// compact text is the two halves: neither the compaction nor the grouping
// has anything to do.
bool is_display_form(std::string_view input) noexcept {
  if (input.size() != DISPLAY_LENGTH || input[4] != '-') return false;
  unsigned other = 0;
  for (std::size_t i = 0; i < DISPLAY_LENGTH - 1; ++i) other |= i != 4 && !text::is_digit(input[i]);
  return other == 0 && (text::is_digit(input[8]) || input[8] == 'X');
}

}  // namespace

ValidationResult validate(std::string_view input) noexcept {
  if (is_display_form(input)) {
    types::InlineString compact;
    compact.append(input.substr(0, 4));
    compact.append(input.substr(5));
    if (const std::optional<ErrorKind> error = test(compact.as_str())) return ValidationResult::invalid(*error);
    types::InlineString formatted;
    formatted.append(input);
    return ValidationResult::valid(compact, formatted, types::details::Issn{});
  }
  return pipeline::result<COMPACT, test, build>(input);
}

}  // namespace norvalt::validators::issn

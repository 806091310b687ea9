#include "validators/banking/iban.h"

#include <cstdint>
#include <optional>

#include "algorithms/mod97.h"
#include "data/iban_registry.h"
#include "text/ascii.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::iban {

using types::ErrorKind;
using types::ValidationResult;

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n < 5) return ErrorKind::InvalidLength;
  if (!text::is_upper(compact[0]) || !text::is_upper(compact[1])) return ErrorKind::InvalidCountry;
  if (!text::is_digit(compact[2]) || !text::is_digit(compact[3])) return ErrorKind::InvalidStructure;
  const data::iban_registry::Country* country = data::iban_registry::find(compact.substr(0, 2));
  if (country == nullptr) return ErrorKind::UnsupportedCountry;
  if (n != country->length) return ErrorKind::InvalidLength;
  // The characters (the first four are already known to be letters and
  // digits) and the check with those four moved to the end, in one pass.
  const std::optional<std::uint32_t> check = algorithms::mod97::checked_rotated_remainder(compact, 4);
  if (!check) return ErrorKind::InvalidCharset;
  if (*check != 1) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

types::details::Iban details(std::string_view compact) noexcept {
  return {.country = types::Code<2>::from(compact),
          .check_digits = types::Code<2>::from(compact.substr(2)),
          .bban_length = static_cast<std::uint8_t>(compact.size() - 4)};
}

namespace {

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  return ValidationResult::valid(compact_text, text::group(compact, ' ', {4}), details(compact));
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::iban

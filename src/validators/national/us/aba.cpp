#include "validators/national/us/aba.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::us::aba {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

// The tests of a compact routing number, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (!type_of(compact)) return ErrorKind::InvalidPrefix;
  if (check_digit(compact) != compact[LENGTH - 1]) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::UsAba details;
  details.aba_type = *type_of(compact);
  // The district is the pair itself, less 20 for thrifts and 60 for electronic transactions.
  const auto prefix = static_cast<std::uint8_t>(10 * text::digit_value(compact[0]) + text::digit_value(compact[1]));
  if (details.aba_type == types::AbaType::Primary) details.district = prefix;
  if (details.aba_type == types::AbaType::Thrift) details.district = static_cast<std::uint8_t>(prefix - 20);
  if (details.aba_type == types::AbaType::Electronic) details.district = static_cast<std::uint8_t>(prefix - 60);
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::us::aba

#include "validators/vehicles/vin.h"

#include <optional>

#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::vin {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!has_charset(compact)) return ErrorKind::InvalidCharset;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::Vin details;
  details.wmi = decltype(details.wmi)::from(compact);
  details.model_year = decltype(details.model_year)::from(compact.substr(MODEL_YEAR));
  return ValidationResult::valid(compact_text, compact_text, details);
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::vin

#include "validators/national/ch/uid.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::ch::uid {
namespace {

using types::ErrorKind;
using types::ValidationResult;

// Separators dropped and letters folded, so "che-123.456.789" is compact CHE123456789.
constexpr text::Compactor COMPACT{text::CODE_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != 12) return ErrorKind::InvalidLength;
  if (compact.substr(0, 3) != "CHE") return ErrorKind::InvalidPrefix;
  const std::string_view digits = compact.substr(3);
  if (!text::all_digits(digits)) return ErrorKind::InvalidCharset;
  if (!check_holds(digits)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  const std::string_view number = compact.as_str();
  types::InlineString formatted;
  formatted.append(number.substr(0, 3));
  formatted.push('-');
  formatted.append(number.substr(3, 3));
  formatted.push('.');
  formatted.append(number.substr(6, 3));
  formatted.push('.');
  formatted.append(number.substr(9, 3));
  return ValidationResult::valid(compact, formatted, types::details::ChUid{});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::ch::uid

#include "validators/national/kr/brn.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::kr::brn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (compact.substr(0, 3) < "101" || compact.substr(3, 2) == "00" || compact.substr(5, 4) == "0000")
    return ErrorKind::InvalidStructure;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::KrBrn details;
  details.tax_office = decltype(details.tax_office)::from(compact);
  details.business_type = decltype(details.business_type)::from(compact.substr(3));
  return ValidationResult::valid(compact_text, text::group(compact, '-', {3, 2, 5}), details);
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::kr::brn

#include "validators/national/au/abn.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::au::abn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != 11) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (!(check_holds(compact))) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  return ValidationResult::valid(compact, text::group(compact.as_str(), ' ', {2, 3}), types::details::AuAbn{});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::au::abn

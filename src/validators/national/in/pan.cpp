#include "validators/national/in/pan.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::in::pan {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != 10) return ErrorKind::InvalidLength;
  if (!has_shape(compact)) return ErrorKind::InvalidCharset;
  if (!is_issued(compact)) return ErrorKind::InvalidStructure;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  return ValidationResult::valid(compact, compact, types::details::InPan{.holder_type = *holder(compact.as_str()[3])});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::in::pan

#include "validators/national/us/ein.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::us::ein {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != 9) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  const unsigned prefix = 10 * text::digit_value(static_cast<unsigned char>(compact[0])) +
                          text::digit_value(static_cast<unsigned char>(compact[1]));
  if (!ASSIGNED[prefix]) return ErrorKind::InvalidPrefix;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  types::InlineString formatted;
  formatted.append(compact.as_str().substr(0, 2));
  formatted.push('-');
  formatted.append(compact.as_str().substr(2));
  return ValidationResult::valid(compact, formatted, types::details::UsEin{});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::us::ein

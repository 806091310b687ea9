#include "validators/national/ca/bn.h"

#include <optional>

#include "algorithms/luhn.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::ca::bn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

// Letters fold, for the program identifier of the fifteen-character form.
constexpr text::Compactor COMPACT{text::CODE_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != 9 && n != 15) return ErrorKind::InvalidLength;
  const std::string_view number = compact.substr(0, 9);
  if (!text::all_digits(number)) return ErrorKind::InvalidCharset;
  if (n == 15 && (!text::is_upper(static_cast<unsigned char>(compact[9])) ||
                  !text::is_upper(static_cast<unsigned char>(compact[10])) || !text::all_digits(compact.substr(11))))
    return ErrorKind::InvalidCharset;
  if (!algorithms::luhn::is_valid(number)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  const std::string_view number = compact.as_str();
  types::details::CaBn details;
  if (number.size() == 9) return ValidationResult::valid(compact, compact, details);
  details.form = types::BnForm::Bn15;
  details.program = types::Code<2>::from(number.substr(9, 2));
  types::InlineString formatted;
  formatted.append(number.substr(0, 9));
  formatted.push(' ');
  formatted.append(number.substr(9, 2));
  formatted.push(' ');
  formatted.append(number.substr(11));
  return ValidationResult::valid(compact, formatted, details);
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::ca::bn

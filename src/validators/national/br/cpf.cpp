#include "validators/national/br/cpf.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::br::cpf {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != 11) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (compact.find_first_not_of(compact[0]) == std::string_view::npos) return ErrorKind::InvalidStructure;
  char checks[2];
  check_digits(compact.substr(0, 9), checks);
  if (checks[0] != compact[9] || checks[1] != compact[10]) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  const std::string_view n = compact.as_str();
  types::InlineString formatted;
  formatted.append(n.substr(0, 3));
  formatted.push('.');
  formatted.append(n.substr(3, 3));
  formatted.push('.');
  formatted.append(n.substr(6, 3));
  formatted.push('-');
  formatted.append(n.substr(9, 2));
  const unsigned region = text::digit_value(static_cast<unsigned char>(n[8]));
  return ValidationResult::valid(
      compact, formatted, types::details::BrCpf{.fiscal_region = static_cast<std::uint8_t>(region == 0 ? 10 : region)});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::br::cpf

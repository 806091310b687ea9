#include "validators/national/br/cnpj.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::br::cnpj {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != 14) return ErrorKind::InvalidLength;
  for (std::size_t i = 0; i < 12; ++i)
    if (!text::is_upper_alnum(static_cast<unsigned char>(compact[i]))) return ErrorKind::InvalidCharset;
  if (!text::all_digits(compact.substr(12))) return ErrorKind::InvalidCharset;
  char checks[2];
  check_digits(compact.substr(0, 12), checks);
  if (checks[0] != compact[12] || checks[1] != compact[13]) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  const std::string_view n = compact.as_str();
  types::InlineString formatted;
  formatted.append(n.substr(0, 2));
  formatted.push('.');
  formatted.append(n.substr(2, 3));
  formatted.push('.');
  formatted.append(n.substr(5, 3));
  formatted.push('/');
  formatted.append(n.substr(8, 4));
  formatted.push('-');
  formatted.append(n.substr(12, 2));
  return ValidationResult::valid(compact, formatted,
                                 types::details::BrCnpj{.branch = types::Code<4>::from(n.substr(8, 4))});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::br::cnpj

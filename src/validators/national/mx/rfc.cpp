#include "validators/national/mx/rfc.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::mx::rfc {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != 12 && n != 13) return ErrorKind::InvalidLength;
  const std::size_t letters = n - 9;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(compact[i]);
    const bool fits = i < letters       ? text::is_upper(c) || c == '&'
                      : i < letters + 6 ? text::is_digit(c)
                                        : text::is_upper_alnum(c);
    if (!fits) return ErrorKind::InvalidCharset;
  }
  if (!is_date(compact.substr(letters, 6))) return ErrorKind::InvalidStructure;
  return std::nullopt;
}

std::optional<ErrorKind> strict_test(std::string_view compact) noexcept {
  if (const std::optional<ErrorKind> error = test(compact)) return error;
  if (check_character(compact.substr(0, compact.size() - 1)) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  const std::string_view n = compact.as_str();
  const std::size_t letters = n.size() - 9;
  types::InlineString formatted;
  formatted.append(n.substr(0, letters));
  formatted.push(' ');
  formatted.append(n.substr(letters, 6));
  formatted.push(' ');
  formatted.append(n.substr(letters + 6));
  return ValidationResult::valid(
      compact, formatted,
      types::details::MxRfc{.rfc_type = letters == 4 ? types::RfcType::Person : types::RfcType::Company,
                            .date = types::Code<6>::from(n.substr(letters, 6))});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

bool strict::is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, strict_test>(input); }

ValidationResult strict::validate(std::string_view input) noexcept {
  return pipeline::result<COMPACT, strict_test, build>(input);
}

}  // namespace norvalt::validators::mx::rfc

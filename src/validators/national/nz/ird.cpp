#include "validators/national/nz/ird.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::nz::ird {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != 8 && n != 9) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (!in_range(compact)) return ErrorKind::InvalidStructure;
  // an eight-digit number is weighed as nine with a leading 0
  char body[8] = {'0'};
  for (std::size_t i = 0; i + 1 < n; ++i) body[8 - (n - 1) + i] = compact[i];
  if (check_digit(std::string_view(body, 8)) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  const std::size_t n = compact.size();
  return ValidationResult::valid(compact, text::group(compact.as_str(), '-', {static_cast<std::uint8_t>(n - 6), 3}),
                                 types::details::NzIrd{});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::nz::ird

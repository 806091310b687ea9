#include "validators/national/jp/cn.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::jp::cn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The caller guarantees twelve digits.
char check_digit(std::string_view body) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < LENGTH - 1; ++i)
    sum += (i % 2 == 0 ? 1u : 2u) * text::digit_value(static_cast<unsigned char>(body[LENGTH - 2 - i]));
  return static_cast<char>('0' + 9 - sum % 9);
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (check_digit(compact.substr(1)) != compact[0]) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, text::group(compact_text.as_str(), '-', {1, 4}), types::details::JpCn{});
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (body.size() != LENGTH - 1 || !text::all_digits(body)) return std::nullopt;
  return completion::answer::character(check_digit(body));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::jp::cn

#include "validators/national/ar/cuit.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::ar::cuit {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

// 20, 23, 24, 27: people; 30, 33, 34: companies; 50, 51, 55: the other
// forms the tax administration issues.
constexpr bool known_prefix(std::string_view prefix) noexcept {
  for (const std::string_view known : {"20", "23", "24", "27", "30", "33", "34", "50", "51", "55"})
    if (prefix == known) return true;
  return false;
}

char check_digit(std::string_view body) noexcept {
  constexpr unsigned WEIGHTS[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  unsigned sum = 0;
  for (std::size_t i = 0; i < LENGTH - 1; ++i)
    sum += WEIGHTS[i] * text::digit_value(static_cast<unsigned char>(body[i]));
  const unsigned check = 11 - sum % 11;
  return check == 11 ? '0' : check == 10 ? '9' : static_cast<char>('0' + check);
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (!known_prefix(compact.substr(0, 2))) return ErrorKind::InvalidPrefix;
  if (check_digit(compact.substr(0, LENGTH - 1)) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::ArCuit details;
  details.prefix = decltype(details.prefix)::from(compact);
  return ValidationResult::valid(compact_text, text::group(compact, '-', {2, 8, 1}), details);
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (body.size() != LENGTH - 1 || !text::all_digits(body) || !known_prefix(body.substr(0, 2))) return std::nullopt;
  return completion::answer::character(check_digit(body));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::ar::cuit

#include "validators/national/co/nit.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::co::nit {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The caller guarantees 7 to 15 digits.
char check_digit(std::string_view body) noexcept {
  constexpr unsigned WEIGHTS[] = {3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
  unsigned sum = 0;
  for (std::size_t i = 0; i < body.size(); ++i)
    sum += WEIGHTS[i] * text::digit_value(static_cast<unsigned char>(body[body.size() - 1 - i]));
  const unsigned remainder = sum % 11;
  return static_cast<char>('0' + (remainder < 2 ? remainder : 11 - remainder));
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() < MIN_LENGTH || compact.size() > MAX_LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (check_digit(compact.substr(0, compact.size() - 1)) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// Thousands of the body grouped by full stops, the check after a hyphen.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, text::thousands_then_check(compact_text.as_str()),
                                 types::details::CoNit{});
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (body.size() < MIN_LENGTH - 1 || body.size() > MAX_LENGTH - 1 || !text::all_digits(body)) return std::nullopt;
  return completion::answer::character(check_digit(body));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::co::nit

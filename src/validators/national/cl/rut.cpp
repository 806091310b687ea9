#include "validators/national/cl/rut.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::cl::rut {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The caller guarantees seven or eight digits.
char check_character(std::string_view body) noexcept {
  unsigned sum = 0, weight = 2;
  for (std::size_t i = body.size(); i-- > 0;) {
    sum += weight * text::digit_value(static_cast<unsigned char>(body[i]));
    weight = weight == 7 ? 2 : weight + 1;
  }
  const unsigned check = 11 - sum % 11;
  return check == 11 ? '0' : check == 10 ? 'K' : static_cast<char>('0' + check);
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != 8 && n != 9) return ErrorKind::InvalidLength;
  const std::string_view body = compact.substr(0, n - 1);
  const auto check = static_cast<unsigned char>(compact.back());
  if (!text::all_digits(body) || !(text::is_digit(check) || check == 'K')) return ErrorKind::InvalidCharset;
  if (check_character(body) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// Thousands of the body grouped by full stops, the check after a hyphen.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, text::thousands_then_check(compact_text.as_str()),
                                 types::details::ClRut{});
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if ((body.size() != 7 && body.size() != 8) || !text::all_digits(body)) return std::nullopt;
  return completion::answer::character(check_character(body));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::cl::rut

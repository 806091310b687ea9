#include "validators/national/tr/vkn.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "validators/pipeline.h"

namespace norvalt::validators::tr::vkn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The caller guarantees nine digits. Place p (1 for the rightmost) turns
// digit d into (d + p) % 10, then, unless zero, into that times 2^p modulo
// 9, a multiple of nine counting as nine.
char check_digit(std::string_view body) noexcept {
  unsigned sum = 0;
  for (unsigned place = 1; place <= LENGTH - 1; ++place) {
    const unsigned shifted = (text::digit_value(static_cast<unsigned char>(body[LENGTH - 1 - place])) + place) % 10;
    if (shifted == 0) continue;
    const unsigned reduced = (shifted << place) % 9;
    sum += reduced == 0 ? 9 : reduced;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (check_digit(compact) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, compact_text, types::details::TrVkn{});
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (body.size() != LENGTH - 1 || !text::all_digits(body)) return std::nullopt;
  return completion::answer::character(check_digit(body));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::tr::vkn

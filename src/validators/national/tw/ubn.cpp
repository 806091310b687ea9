#include "validators/national/tw/ubn.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "validators/pipeline.h"

namespace norvalt::validators::tw::ubn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The sum over the first n digits (the caller guarantees digits), the
// digits of each product added up; 28 counts 10.
unsigned sum(std::string_view digits, std::size_t n) noexcept {
  constexpr unsigned WEIGHTS[] = {1, 2, 1, 2, 1, 2, 4, 1};
  unsigned total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned product = WEIGHTS[i] * text::digit_value(static_cast<unsigned char>(digits[i]));
    total += product / 10 + product % 10;
  }
  return total;
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  const unsigned total = sum(compact, LENGTH);
  // With a 7 in seventh place, 28 may also count 1 (its 10 reduced again).
  if (total % 5 != 0 && !(compact[6] == '7' && (total + 1) % 5 == 0)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, compact_text, types::details::TwUbn{});
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (body.size() != LENGTH - 1 || !text::all_digits(body)) return std::nullopt;
  return completion::answer::character(static_cast<char>('0' + (10 - sum(body, LENGTH - 1) % 10) % 10));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::tw::ubn

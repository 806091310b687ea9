#include "validators/national/tr/tckimlik.h"

#include <array>
#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "validators/pipeline.h"

namespace norvalt::validators::tr::tckimlik {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The caller guarantees nine digits first.
std::array<char, 2> check_digits(std::string_view body) noexcept {
  unsigned odd = 0, even = 0;
  for (std::size_t i = 0; i < LENGTH - 2; ++i) {
    const unsigned digit = text::digit_value(static_cast<unsigned char>(body[i]));
    (i % 2 == 0 ? odd : even) += digit;
  }
  // 7 * odd - even, kept from going below zero by adding ten times even
  const unsigned tenth = (7 * odd + 9 * even) % 10;
  const unsigned eleventh = (odd + even + tenth) % 10;
  return {static_cast<char>('0' + tenth), static_cast<char>('0' + eleventh)};
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (compact[0] == '0') return ErrorKind::InvalidPrefix;
  const std::array<char, 2> check = check_digits(compact);
  if (check[0] != compact[9] || check[1] != compact[10]) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, compact_text, types::details::TrTckimlik{});
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (body.size() != LENGTH - 2 || !text::all_digits(body) || body[0] == '0') return std::nullopt;
  const std::array<char, 2> check = check_digits(body);
  return completion::answer::text(std::string_view(check.data(), 2));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::tr::tckimlik

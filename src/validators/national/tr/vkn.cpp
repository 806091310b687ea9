#include "validators/national/tr/vkn.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ascii.h"
#include "validators/pipeline.h"

namespace norvalt::validators::tr::vkn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// What digit d adds in place p (1 for the rightmost of the nine): (d + p)
// % 10, then, unless zero, that times 2^p modulo 9, a multiple of nine
// counting as nine. A table, so a digit costs one load.
constexpr auto ADDENDS = [] {
  std::array<std::array<std::uint8_t, 10>, LENGTH> table{};
  for (unsigned place = 1; place < LENGTH; ++place)
    for (unsigned digit = 0; digit < 10; ++digit) {
      const unsigned shifted = (digit + place) % 10;
      const unsigned reduced = (shifted << place) % 9;
      table[place][digit] = static_cast<std::uint8_t>(shifted == 0 ? 0 : reduced == 0 ? 9 : reduced);
    }
  return table;
}();

// The caller guarantees nine digits first.
char check_digit(std::string_view body) noexcept {
  unsigned sum = 0;
  for (unsigned place = 1; place < LENGTH; ++place)
    sum += ADDENDS[place][text::digit_value(static_cast<unsigned char>(body[LENGTH - 1 - place]))];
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

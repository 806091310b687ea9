#include "validators/securities/isin.h"

#include <array>
#include <cstddef>
#include <optional>

#include "algorithms/luhn.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/securities/isin_internal.h"
#include "validators/pipeline.h"

namespace norvalt::validators::isin {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

// The expansion written out, then the plain Luhn test: the reference that
// the tests and fuzz targets hold the validator's own sum to.
struct Expanded {
  std::array<char, 2 * LENGTH> digits;  // twelve characters that all expand to two digits
  std::size_t size = 0;
  bool complete = false;  // false for a byte that has no expansion, or no room
  constexpr std::string_view view() const noexcept { return {digits.data(), size}; }
};

constexpr Expanded expand(std::string_view text) noexcept {
  Expanded out;
  std::size_t count = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (text::is_digit(byte)) {
      if (count == out.digits.size()) return out;
      out.digits[count++] = c;
    } else if (text::is_upper(byte)) {
      if (out.digits.size() - count < 2) return out;
      const unsigned value = byte - 55u;
      out.digits[count++] = static_cast<char>('0' + value / 10);
      out.digits[count++] = static_cast<char>('0' + value % 10);
    } else {
      return out;
    }
  }
  out.size = count;
  out.complete = true;
  return out;
}

// The tests of a compact ISIN, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::is_upper(compact[0]) || !text::is_upper(compact[1])) return ErrorKind::InvalidCountry;
  // The check character is always a digit: a letter there is no ISIN, even
  // when its expansion happens to satisfy the sum.
  if (!text::is_digit(compact[LENGTH - 1])) return ErrorKind::InvalidCharset;
  // The sum finds any character that is neither a digit nor a capital.
  const std::optional<unsigned> sum = expanded_luhn_sum(compact, 0);
  if (!sum) return ErrorKind::InvalidCharset;
  if (*sum % 10 != 0) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  return ValidationResult::valid(compact_text, compact_text,
                                 types::details::Isin{.country = types::Code<2>::from(compact)});
}

}  // namespace

bool isin_luhn_valid(std::string_view text) noexcept {
  const Expanded expanded = expand(text);
  return expanded.complete && algorithms::luhn::is_valid(expanded.view());
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::isin

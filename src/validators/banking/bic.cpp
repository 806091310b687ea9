#include "validators/banking/bic.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "text/words.h"
#include "validators/pipeline.h"

namespace norvalt::validators::bic {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

constexpr std::size_t SHORT_LENGTH = 8;
constexpr std::size_t LONG_LENGTH = 11;

// The tests of a compact BIC, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != SHORT_LENGTH && n != LONG_LENGTH) return ErrorKind::InvalidLength;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!text::is_upper(compact[i])) return ErrorKind::InvalidCharset;
  }
  if (!text::is_upper(compact[4]) || !text::is_upper(compact[5])) return ErrorKind::InvalidCountry;
  // Location and branch alike: letters or digits.
  for (std::size_t i = 6; i < n; ++i) {
    if (!text::is_upper_alnum(compact[i])) return ErrorKind::InvalidCharset;
  }
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  std::optional<types::Code<3>> branch;
  if (compact.size() == LONG_LENGTH) branch = types::Code<3>::from(compact.substr(8));
  return ValidationResult::valid(compact_text, compact_text,
                                 types::details::Bic{.bank_code = types::Code<4>::from(compact),
                                                     .country = types::Code<2>::from(compact.substr(4)),
                                                     .location = types::Code<2>::from(compact.substr(6)),
                                                     .branch = branch});
}

// Per byte of a word, the top bit where the byte lies in [low, high] (bytes
// below 0x80 only: adding 0x80 - m sets a byte's top bit exactly when it is
// at least m, with no carry into the next byte).
constexpr std::uint64_t in_range(std::uint64_t word, unsigned low, unsigned high) noexcept {
  constexpr std::uint64_t ONES = 0x0101010101010101, HIGH = 0x8080808080808080;
  const auto at_least = [word](unsigned m) { return (word + ONES * (0x80 - m)) & HIGH; };
  return at_least(low) & ~at_least(high + 1) & ~word & HIGH;
}
constexpr std::uint64_t capitals(std::uint64_t word) noexcept { return in_range(word, 'A', 'Z'); }
constexpr std::uint64_t capitals_or_digits(std::uint64_t word) noexcept {
  return capitals(word) | in_range(word, '0', '9');
}
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

// The verdict of an input of eight or eleven capitals and digits, which is
// its own compact text, in a word or two: its first six bytes are capitals
// (the rest are capitals or digits already). Unknown for any other input.
std::optional<bool> verdict_if_compact(std::string_view input) noexcept {
  const std::size_t n = input.size();
  if (n != SHORT_LENGTH && n != LONG_LENGTH) return std::nullopt;
  const std::uint64_t first = text::load8(input.data());
  const std::uint64_t last = text::load8(input.data() + n - 8);
  if ((capitals_or_digits(first) & capitals_or_digits(last)) != HIGH_BITS) return std::nullopt;
  constexpr std::uint64_t SIX = 0x0000808080808080;
  return (capitals(first) & SIX) == SIX;
}

static_assert(capitals_or_digits(text::load8("AZ09BY8X")) == HIGH_BITS);
static_assert(capitals_or_digits(text::load8("AZ09BY8x")) != HIGH_BITS);
static_assert(capitals_or_digits(text::load8("@Z09BY8X")) != HIGH_BITS);
static_assert(capitals_or_digits(text::load8("AZ:9BY8X")) != HIGH_BITS);
static_assert(capitals_or_digits(text::load8("AZ0/B[8X")) != HIGH_BITS);
static_assert(capitals(text::load8("ABCDEFGH")) == HIGH_BITS && capitals(text::load8("ABCDEF1H")) != HIGH_BITS);

}  // namespace

bool is_valid(std::string_view input) noexcept {
  // Most BICs come as they are stored: no compaction to make, one test.
  if (const std::optional<bool> known = verdict_if_compact(input)) return *known;
  return pipeline::verdict<COMPACT, test>(input);
}

ValidationResult validate(std::string_view input) noexcept {
  if (const std::optional<bool> known = verdict_if_compact(input)) {
    // The input is its own compact text: a failure is the test's first.
    if (!*known) return ValidationResult::invalid(*test(input));
    types::InlineString compact;
    compact.append(input);
    return build(compact);
  }
  return pipeline::result<COMPACT, test, build>(input);
}

}  // namespace norvalt::validators::bic

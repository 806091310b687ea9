#include "validators/securities/lei.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "algorithms/mod97.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::lei {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

constexpr std::size_t LENGTH = 20;

// The MOD 97-10 remainder when every character is a digit or a capital,
// else nothing, as a sum of places: each character adds its value times the
// power of ten of its place, with no chain of multiplications from one to
// the next. LEIs are rich in letters, which break the eight-digit words of
// the fold that IBANs take.
constexpr std::optional<std::uint32_t> checked_remainder(std::string_view text) noexcept {
  algorithms::mod97::detail::ReversedSum sum;
  sum.feed_reversed(text);
  if (sum.saw_other()) return std::nullopt;
  return sum.remainder(0);
}

static_assert(checked_remainder("5493001KJTIIGC8Y1R12") == 1u &&
              checked_remainder("5493001KJTIIGC8Y1R13") ==
                  algorithms::mod97::checked_remainder("5493001KJTIIGC8Y1R13"));
static_assert(!checked_remainder("5493001KJTIIGC8Y1R1_") && !checked_remainder("5493001kJTIIGC8Y1R12"));

// The tests of a compact LEI, in order: the first one it fails, or none.
// Characters 5 to 18 belong to the issuing organisation and follow no fixed
// pattern, so nothing between the prefix and the check digits is tested.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  // The character test and the check in one pass.
  const std::optional<std::uint32_t> remainder = checked_remainder(compact);
  if (!remainder) return ErrorKind::InvalidCharset;
  if (*remainder != 1) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  return ValidationResult::valid(compact_text, compact_text,
                                 types::details::Lei{.lou_prefix = types::Code<4>::from(compact)});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::lei

#include "validators/banking/iban.h"

#include <cstdint>
#include <optional>

#include "algorithms/mod97_vector.h"
#include "data/iban_registry.h"
#include "text/ascii.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::iban {

using types::ErrorKind;
using types::ValidationResult;

namespace {

// The character test and the check in one pass, the first four characters
// moved to the end; the first two are known to be letters, the next two digits.
// Every registry length takes the vector pass; the scalar fold stays in its
// own file, so that this stays a call and no more.
std::optional<std::uint32_t> checked_remainder(std::string_view compact) noexcept {
  namespace vector = algorithms::mod97::vector;
  const std::uint32_t sum = compact.size() >= vector::MIN_LENGTH && compact.size() <= vector::MAX_LENGTH
                                ? vector::iban_sum(compact)
                                : vector::iban_sum_scalar(compact);
  if (sum == vector::NOT_ALNUM) return std::nullopt;
  return sum % 97;
}

}  // namespace

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n < 5) return ErrorKind::InvalidLength;
  if (!text::is_upper(compact[0]) || !text::is_upper(compact[1])) return ErrorKind::InvalidCountry;
  if (!text::is_digit(compact[2]) || !text::is_digit(compact[3])) return ErrorKind::InvalidStructure;
  const data::iban_registry::Country* country = data::iban_registry::find(compact.substr(0, 2));
  if (country == nullptr) return ErrorKind::UnsupportedCountry;
  if (n != country->length) return ErrorKind::InvalidLength;
  // The characters (the first four are already known to be letters and
  // digits) and the check with those four moved to the end, in one pass.
  const std::optional<std::uint32_t> check = checked_remainder(compact);
  if (!check) return ErrorKind::InvalidCharset;
  if (*check != 1) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

types::details::Iban details(std::string_view compact) noexcept {
  return {.country = types::Code<2>::from(compact),
          .check_digits = types::Code<2>::from(compact.substr(2)),
          .bban_length = static_cast<std::uint8_t>(compact.size() - 4)};
}

namespace {

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  return ValidationResult::valid(compact_text, text::group(compact, ' ', {4}), details(compact));
}

// What test answers for an input that is its own compact text, found in
// the same pass: most IBANs in a column are stored compact. Known only
// where the input has a registry country and its length, and every byte is
// a digit or an upper-case letter (which the compaction keeps as they
// are); for any other input the full way decides.
enum class Quick : std::uint8_t { Unknown, Valid, InvalidChecksum };

Quick test_if_compact(std::string_view input) noexcept {
  namespace vector = algorithms::mod97::vector;
  const std::size_t n = input.size();
  // One load answers the country and its length; the vector pass tests
  // every other byte (the check digits among them) with the check.
  static_assert(data::iban_registry::MAX_LENGTH <= vector::MAX_LENGTH);
  if (n < vector::MIN_LENGTH || data::iban_registry::length_of(input[0], input[1]) != n) return Quick::Unknown;
  const std::uint32_t sum = vector::iban_sum(input);
  if (sum == vector::NOT_ALNUM) return Quick::Unknown;
  return sum % 97 == 1 ? Quick::Valid : Quick::InvalidChecksum;
}

}  // namespace

bool is_valid(std::string_view input) noexcept {
  if (const Quick quick = test_if_compact(input); quick != Quick::Unknown) return quick == Quick::Valid;
  return pipeline::verdict<COMPACT, test>(input);
}

ValidationResult validate(std::string_view input) noexcept {
  switch (test_if_compact(input)) {
    case Quick::InvalidChecksum: return ValidationResult::invalid(ErrorKind::InvalidChecksum);
    case Quick::Valid: {
      types::InlineString compact;
      compact.append(input);
      return build(compact);
    }
    case Quick::Unknown: break;
  }
  return pipeline::result<COMPACT, test, build>(input);
}

}  // namespace norvalt::validators::iban

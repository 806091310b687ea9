#include "validators/banking/iban_strict.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "algorithms/mod97.h"
#include "data/iban_registry.h"
#include "text/ascii.h"
#include "text/grouping.h"
#include "validators/banking/iban.h"
#include "validators/banking/iban_national/national.h"
#include "validators/pipeline.h"

namespace norvalt::validators::iban::strict {
namespace {

namespace registry = data::iban_registry;
namespace national = iban_national;
using types::ErrorKind;
using types::ValidationResult;
using types::details::IbanStrict;

constexpr std::size_t COUNTRIES = std::size(registry::IBAN_REGISTRY);

// The BBAN positions that must be digits and those that must be letters,
// one bit per position; the rest take either.
struct Shape {
  std::uint32_t digits = 0;
  std::uint32_t letters = 0;
};

constexpr std::array<Shape, COUNTRIES> SHAPES = [] {
  std::array<Shape, COUNTRIES> shapes{};
  for (std::size_t i = 0; i < COUNTRIES; ++i) {
    const std::string_view classes = registry::IBAN_REGISTRY[i].bban;
    for (std::size_t p = 0; p < classes.size(); ++p) {
      if (classes[p] == 'n') shapes[i].digits |= std::uint32_t{1} << p;
      if (classes[p] == 'a') shapes[i].letters |= std::uint32_t{1} << p;
    }
  }
  return shapes;
}();

static_assert(
    [] {
      for (const registry::Country& country : registry::IBAN_REGISTRY)
        if (country.bban.size() > 32 || country.bank_length > IbanStrict::MAX_BANK_CODE ||
            country.branch_length > IbanStrict::MAX_BRANCH_CODE)
          return false;
      return true;
    }(),
    "a mask bit per BBAN position; bank and branch codes fit their fields");

struct Rule {
  std::string_view country;
  national::Check check;
};

// Every country whose account numbers carry check digits of a published
// rule that needs no bank data.
constexpr Rule RULES[] = {
    {"AL", national::albania},      {"BA", national::mod97_10}, {"BE", national::belgium},
    {"CZ", national::czech_slovak}, {"EE", national::estonia},  {"ES", national::spain},
    {"FI", national::finland},      {"FR", national::france},   {"HR", national::croatia},
    {"HU", national::hungary},      {"IS", national::iceland},  {"IT", national::italy},
    {"MC", national::france},       {"ME", national::mod97_10}, {"MK", national::mod97_10},
    {"MR", national::rib_key},      {"NO", national::norway},   {"PL", national::poland},
    {"PT", national::mod97_10},     {"RS", national::mod97_10}, {"SI", national::mod97_10},
    {"SK", national::czech_slovak}, {"SM", national::italy},    {"TL", national::mod97_10},
    {"TN", national::rib_key},      {"XK", national::mod97_10},
};

// The rule of each registry country, in the registry's order, or nullptr.
constexpr std::array<national::Check, COUNTRIES> NATIONAL = [] {
  std::array<national::Check, COUNTRIES> checks{};
  for (const Rule& rule : RULES) {
    // By the slot table rather than find(): comparing an address in this
    // table with null is not a constant expression under -fsanitize=null.
    if (!data::letter_pairs::is_pair(rule.country)) throw "a national rule for a code that is not two letters";
    const std::uint8_t slot = registry::BY_CODE[data::letter_pairs::index(rule.country)];
    if (slot == 0) throw "a national rule for a country outside the registry";
    checks[slot - 1u] = rule.check;
  }
  return checks;
}();

// Which positions of a BBAN of digits and upper-case letters hold letters,
// one bit per position: a letter has bit 6 set, a digit has not. Eight bytes
// at a time, their bits 6 gathered by one multiplication (each lands on its
// own bit of the top byte, with no carries); a byte at a time took a fifth
// of a strict verdict.
constexpr std::uint32_t letter_positions(std::string_view bban) noexcept {
  constexpr std::uint64_t LOW_BITS = 0x0101010101010101, GATHER = 0x0102040810204080;
  std::uint32_t letters = 0;
  std::size_t p = 0;
  for (; p + 8 <= bban.size(); p += 8) {
    const std::uint64_t bits = algorithms::mod97::detail::load8(bban.data() + p) >> 6 & LOW_BITS;
    letters |= static_cast<std::uint32_t>((bits * GATHER) >> 56) << p;
  }
  for (; p < bban.size(); ++p) letters |= std::uint32_t{static_cast<unsigned char>(bban[p]) >= 'A'} << p;
  return letters;
}

static_assert(letter_positions("") == 0 && letter_positions("A") == 1 && letter_positions("0A") == 2);
static_assert(letter_positions("ABCD0123456789012345678Z") == (0xFu | 1u << 23));
static_assert(letter_positions("0000000A0000000B0000000C") == (1u << 7 | 1u << 15 | 1u << 23));

}  // namespace

bool has_registry_shape(const registry::Country& country, std::string_view bban) noexcept {
  const Shape& shape = SHAPES[static_cast<std::size_t>(&country - registry::IBAN_REGISTRY)];
  const std::uint32_t letters = letter_positions(bban);
  return (letters & shape.digits) == 0 && (letters & shape.letters) == shape.letters;
}

namespace {

// The lenient tests, then the strict ones, in order.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (const std::optional<ErrorKind> error = iban::test(compact)) return error;
  // The lenient tests found the country and left digits and upper-case letters only.
  const registry::Country& country = *registry::find(compact.substr(0, 2));
  const std::size_t index = static_cast<std::size_t>(&country - registry::IBAN_REGISTRY);
  const std::string_view bban = compact.substr(4);
  if (!has_registry_shape(country, bban)) return ErrorKind::InvalidStructure;
  // 98 - (n mod 97) is 02 to 98: 00, 01 and 99 pass MOD 97-10 but are never issued.
  const unsigned check = text::digit_value(static_cast<unsigned char>(compact[2])) * 10 +
                         text::digit_value(static_cast<unsigned char>(compact[3]));
  if (check < 2 || check > 98) return ErrorKind::InvalidChecksum;
  const national::Check rule = NATIONAL[index];
  if (rule != nullptr && !rule(bban)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

template <std::size_t N>
constexpr std::optional<types::ShortCode<N>> part(std::string_view bban, std::uint8_t start,
                                                  std::uint8_t length) noexcept {
  if (length == 0) return std::nullopt;
  return types::ShortCode<N>::from(bban.substr(start, length));
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  const registry::Country& country = *registry::find(compact.substr(0, 2));
  const std::string_view bban = compact.substr(4);
  return ValidationResult::valid(
      compact_text, text::group(compact, ' ', {4}),
      IbanStrict{.iban = iban::details(compact),
                 .bank_code = part<IbanStrict::MAX_BANK_CODE>(bban, country.bank_start, country.bank_length),
                 .branch_code = part<IbanStrict::MAX_BRANCH_CODE>(bban, country.branch_start, country.branch_length)});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<iban::COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept {
  return pipeline::result<iban::COMPACT, test, build>(input);
}

}  // namespace norvalt::validators::iban::strict

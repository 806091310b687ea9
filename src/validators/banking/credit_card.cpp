#include "validators/banking/credit_card.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "algorithms/luhn.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/banking/credit_card_internal.h"
#include "validators/pipeline.h"

namespace norvalt::validators::credit_card {
namespace {

using types::CardBrand;
using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

constexpr std::size_t MIN_DIGITS = 12;
constexpr std::size_t MAX_DIGITS = 19;

constexpr bool in_range(unsigned value, unsigned low, unsigned high) noexcept { return value >= low && value <= high; }

constexpr bool one_of(unsigned value, std::initializer_list<unsigned> values) noexcept {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

CardBrand detect_brand_in_order(std::string_view digits) noexcept {
  const std::size_t n = digits.size();
  // Every brand needs at least 12 digits, so the six-digit prefix exists.
  if (n < MIN_DIGITS) return CardBrand::Unknown;
  unsigned p6 = 0;
  for (std::size_t i = 0; i < 6; ++i) p6 = p6 * 10 + text::digit_value(digits[i]);
  const unsigned p4 = p6 / 100, p3 = p6 / 1000, p2 = p6 / 10000, p1 = p6 / 100000;
  const bool at_most_19 = n <= MAX_DIGITS;
  const bool from_16_to_19 = n >= 16 && n <= MAX_DIGITS;

  if (one_of(n, {13, 16, 19}) && p1 == 4) return CardBrand::Visa;
  if (n == 15 && one_of(p2, {34, 37})) return CardBrand::Amex;
  if (n == 16 && (in_range(p2, 51, 55) || in_range(p4, 2221, 2720))) return CardBrand::Mastercard;
  if (from_16_to_19 && in_range(p4, 2200, 2204)) return CardBrand::Mir;
  if (at_most_19 &&
      (one_of(p4, {5018, 5020, 5038, 5893, 6304, 6759, 6761, 6762, 6763}) || one_of(p6, {676770, 676774})))
    return CardBrand::Maestro;
  if (from_16_to_19 && (p2 == 65 || p4 == 6011 || in_range(p3, 644, 649))) return CardBrand::Discover;
  // 650002-650027 is a Verve range too, but Discover takes every number
  // starting 65 first, so it never decides here.
  if (one_of(n, {16, 18, 19}) &&
      (in_range(p6, 506099, 506198) || in_range(p6, 507865, 507964) || in_range(p6, 650002, 650027)))
    return CardBrand::Verve;
  // Likewise 4571 is Dankort, but every 16-digit number starting 4 is Visa.
  if (n == 16 && (p4 == 5019 || p4 == 4571)) return CardBrand::Dankort;
  if (n == 16 && p4 == 9792) return CardBrand::Troy;
  if (one_of(n, {16, 19}) && one_of(p2, {62, 81})) return CardBrand::Unionpay;
  if (one_of(n, {16, 19}) && in_range(p4, 3528, 3589)) return CardBrand::Jcb;
  if (n >= 14 && at_most_19 && one_of(p2, {30, 36, 38, 39})) return CardBrand::DinersClub;
  return CardBrand::Unknown;
}

CardBrand detect_brand(std::string_view digits) noexcept {
  const std::size_t n = digits.size();
  if (n < MIN_DIGITS) return CardBrand::Unknown;
  unsigned p6 = 0;
  for (std::size_t i = 0; i < 6; ++i) p6 = p6 * 10 + text::digit_value(digits[i]);
  const unsigned p4 = p6 / 100, p3 = p6 / 1000, p2 = p6 / 10000;
  const bool at_most_19 = n <= MAX_DIGITS;
  const bool from_16_to_19 = n >= 16 && n <= MAX_DIGITS;
  // The rules of detect_brand_in_order grouped by first digit, in the same
  // order: within a first digit no two rules share a prefix, so the first
  // that matches is the same rule. The rules shadowed there (4571 by Visa,
  // 650002-650027 by Discover) are left out.
  switch (digits[0]) {
    case '2':
      if (n == 16 && in_range(p4, 2221, 2720)) return CardBrand::Mastercard;
      if (from_16_to_19 && in_range(p4, 2200, 2204)) return CardBrand::Mir;
      return CardBrand::Unknown;
    case '3':
      if (n == 15 && (p2 == 34 || p2 == 37)) return CardBrand::Amex;
      if ((n == 16 || n == 19) && in_range(p4, 3528, 3589)) return CardBrand::Jcb;
      if (n >= 14 && at_most_19 && one_of(p2, {30, 36, 38, 39})) return CardBrand::DinersClub;
      return CardBrand::Unknown;
    case '4': return n == 13 || n == 16 || n == 19 ? CardBrand::Visa : CardBrand::Unknown;
    case '5':
      if (n == 16 && in_range(p2, 51, 55)) return CardBrand::Mastercard;
      if (at_most_19 && one_of(p4, {5018, 5020, 5038, 5893})) return CardBrand::Maestro;
      if ((n == 16 || n == 18 || n == 19) && (in_range(p6, 506099, 506198) || in_range(p6, 507865, 507964)))
        return CardBrand::Verve;
      if (n == 16 && p4 == 5019) return CardBrand::Dankort;
      return CardBrand::Unknown;
    case '6':
      if (at_most_19 && (one_of(p4, {6304, 6759, 6761, 6762, 6763}) || p6 == 676770 || p6 == 676774))
        return CardBrand::Maestro;
      if (from_16_to_19 && (p2 == 65 || p4 == 6011 || in_range(p3, 644, 649))) return CardBrand::Discover;
      if ((n == 16 || n == 19) && p2 == 62) return CardBrand::Unionpay;
      return CardBrand::Unknown;
    case '8': return (n == 16 || n == 19) && p2 == 81 ? CardBrand::Unionpay : CardBrand::Unknown;
    case '9': return n == 16 && p4 == 9792 ? CardBrand::Troy : CardBrand::Unknown;
    default: return CardBrand::Unknown;
  }
}

types::InlineString format_card(std::string_view digits, CardBrand brand) noexcept {
  // Bytes beyond the capacity only shorten the display form.
  return brand == CardBrand::Amex ? text::group(digits, ' ', {4, 6, 5}) : text::group(digits, ' ', {4});
}

namespace {

// The tests of the compact digits, in order: the first one they fail, or none.
std::optional<ErrorKind> test(std::string_view digits) noexcept {
  if (digits.size() < MIN_DIGITS || digits.size() > MAX_DIGITS) return ErrorKind::InvalidLength;
  const std::optional<unsigned> sum = algorithms::luhn::checked_sum(digits);
  if (!sum) return ErrorKind::InvalidCharset;
  if (*sum % 10 != 0) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view digits = compact_text.as_str();
  const CardBrand brand = detect_brand(digits);
  return ValidationResult::valid(compact_text, format_card(digits, brand), types::details::CreditCard{brand});
}

// What a byte of a written card number adds to its Luhn sum, in place
// (add[0]) or doubled (add[1]); whether it is a digit, which moves the next
// byte's place; whether it is neither a digit nor a separator.
struct Addend {
  std::uint8_t add[2];
  std::uint8_t digit;
  std::uint8_t other;
};

constexpr std::array<Addend, 256> ADDENDS = [] {
  std::array<Addend, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    if (text::is_digit(c)) {
      table[b] = {{algorithms::luhn::detail::ADDENDS.plain[b], algorithms::luhn::detail::ADDENDS.doubled[b]}, 1, 0};
    } else if (text::NUMBER_RULE.drop.find(static_cast<char>(c)) == std::string_view::npos) {
      table[b].other = 1;
    }
  }
  return table;
}();

// The verdict on any text in one pass from the right, one look-up a byte:
// the compaction drops the separators and refuses nothing, so a number
// passes when no other byte is left, 12 to 19 digits are, and their Luhn
// sum is a multiple of 10 (a text too long to compact has more digits or
// another byte).
constexpr bool verdict_by_bytes(std::string_view input) noexcept {
  unsigned sum = 0, place = 0, other = 0;
  std::size_t digits = 0;
  for (std::size_t i = input.size(); i-- > 0;) {
    const Addend& e = ADDENDS[static_cast<unsigned char>(input[i])];
    sum += e.add[place];
    place ^= e.digit;
    digits += e.digit;
    other |= e.other;
  }
  return other == 0 && digits >= MIN_DIGITS && digits <= MAX_DIGITS && sum % 10 == 0;
}

static_assert(verdict_by_bytes("4111 1111 1111 1111") && verdict_by_bytes("4111-1111-1111-1111") &&
              verdict_by_bytes("3714 496353 98431") && verdict_by_bytes("\t4111.1111.1111.1111 "));
static_assert(!verdict_by_bytes("4111 1111 1111 1112") && !verdict_by_bytes("4111 1111 111") &&
              !verdict_by_bytes("4111_1111_1111_1111") && !verdict_by_bytes("") &&
              !verdict_by_bytes("4111 1111 1111 1111 0000 0") && !verdict_by_bytes("4111 1111 1111 111X"));

// The Luhn sum of a compact number of a card's length: every byte a digit,
// so the text is its own compact form and passes the length and digit
// tests. Nothing for any other text, which takes the whole pipeline.
constexpr std::optional<unsigned> compact_sum(std::string_view input) noexcept {
  if (input.size() < MIN_DIGITS || input.size() > MAX_DIGITS) return std::nullopt;
  return algorithms::luhn::checked_sum(input);
}

}  // namespace

bool is_valid(std::string_view input) noexcept {
  if (const std::optional<unsigned> sum = compact_sum(input)) return *sum % 10 == 0;
  return verdict_by_bytes(input);
}

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::credit_card

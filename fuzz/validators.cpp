// Fuzz target: every identifier validator of the registry on any bytes, in
// its lenient and its strict form (one slot each, named "<kind>" and
// "<kind>_strict"); the verdict and the result must agree on every input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "fuzz/harness.h"
#include "text/utf8.h"
#include "types/fields.h"
#include "types/validation_result.h"
#include "validators/kinds.h"
#include "validators/vat/national.h"

namespace norvalt::fuzz {
namespace {

using types::InlineString;
using types::ValidationResult;
namespace details = types::details;

using Validate = ValidationResult (*)(std::string_view);
using Verdict = bool (*)(std::string_view);

void check_text(const InlineString& text) {
  NORVALT_CHECK(text.size() <= InlineString::CAPACITY);
  NORVALT_CHECK(is_utf8(text.as_str()));
}

template <std::size_t N>
void check_code(const types::Code<N>& code) {
  NORVALT_CHECK(is_ascii_alnum(code.as_str()));
}

// What every field of a valid result's details holds, by its type: codes
// of ASCII letters and digits, enums within their names.
template <std::size_t N>
void check_field(const types::Code<N>& code) {
  check_code(code);
}
template <std::size_t N>
void check_field(const types::ShortCode<N>& code) {
  NORVALT_CHECK(code.size <= N && is_ascii_alnum(code.as_str()));
}
void check_field(std::uint8_t) {}
void check_field(bool) {}
void check_field(types::TextSlice slice) {
  NORVALT_CHECK(slice.of == types::TextSlice::Compact || slice.of == types::TextSlice::Formatted);
  NORVALT_CHECK(slice.offset + slice.size <= InlineString::CAPACITY);
}
template <typename Enum>
  requires std::is_enum_v<Enum>
void check_field(Enum value) {
  NORVALT_CHECK(static_cast<std::size_t>(value) < enum_count(value));
}
template <typename T>
void check_field(const std::optional<T>& value) {
  if (value) check_field(*value);
}

// What a valid result's details must hold besides, per alternative: the
// fields agree with the compact text they were read from. An alternative
// without its check_details here fails to compile.
void check_details(const details::Iban& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 2) == d.country.as_str());
  NORVALT_CHECK(compact.substr(2, 2) == d.check_digits.as_str());
  NORVALT_CHECK(d.bban_length + 4u == compact.size());
}
void check_details(const details::IbanStrict& d, std::string_view compact) {
  check_details(d.iban, compact);
  // Read from the BBAN: every registry country has a bank code, some a branch.
  const auto read_from_bban = [&](std::string_view part) {
    NORVALT_CHECK(!part.empty() && is_ascii_alnum(part));
    NORVALT_CHECK(compact.substr(4).find(part) != std::string_view::npos);
  };
  NORVALT_CHECK(d.bank_code.has_value());
  read_from_bban(d.bank_code->as_str());
  if (d.branch_code) read_from_bban(d.branch_code->as_str());
}
void check_details(const details::Bic& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 4) == d.bank_code.as_str());
  NORVALT_CHECK(compact.substr(4, 2) == d.country.as_str());
  NORVALT_CHECK(compact.substr(6, 2) == d.location.as_str());
  NORVALT_CHECK(d.branch ? compact.substr(8) == d.branch->as_str() : compact.size() == 8);
}
void check_details(const details::CreditCard&, std::string_view) {}
void check_details(const details::Isbn& d, std::string_view compact) {
  // Each form is a valid ISBN of its own length.
  NORVALT_CHECK(validators::isbn::is_valid(d.isbn13.as_str()));
  if (d.isbn10) NORVALT_CHECK(validators::isbn::is_valid(d.isbn10->as_str()));
  if (d.isbn_type == types::IsbnType::Isbn10) {
    NORVALT_CHECK(d.isbn10 && d.isbn10->as_str() == compact);
  } else {
    NORVALT_CHECK(d.isbn13.as_str() == compact);
    NORVALT_CHECK(d.isbn10.has_value() == (compact.substr(0, 3) == "978"));
  }
}
void check_details(const details::Issn&, std::string_view) {}
void check_details(const details::Isin& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 2) == d.country.as_str());
}
void check_details(const details::Lei& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 4) == d.lou_prefix.as_str());
}
void check_details(const details::Ean& d, std::string_view compact) {
  const bool ean13 = d.ean_type == types::EanType::Ean13;
  NORVALT_CHECK(d.country_prefix.as_str() == (ean13 ? compact.substr(0, 3) : std::string_view()));
}
void check_details(const details::Vat& d, std::string_view compact) {
  const std::string_view prefix = compact.substr(0, 2);
  NORVALT_CHECK(d.country.as_str() == (prefix == "EL" ? std::string_view("GR") : prefix));
}
void check_details(const details::Email& d, std::string_view compact) {
  NORVALT_CHECK(d.local_length + 1u + d.domain_length == compact.size());
  NORVALT_CHECK(compact[d.local_length] == '@');
}

void check_details(const details::EmailAddress& d, std::string_view compact) {
  NORVALT_CHECK(d.local_part.of == types::TextSlice::Compact && d.local_part.offset == 0);
  NORVALT_CHECK(d.domain.of == types::TextSlice::Compact && d.domain.offset == d.local_part.size + 1u);
  NORVALT_CHECK(d.domain.offset + d.domain.size == compact.size() && compact[d.local_part.size] == '@');
  NORVALT_CHECK(d.ascii_domain.of == types::TextSlice::Formatted);
  NORVALT_CHECK(d.smtputf8 == !d.ascii_email.has_value());
  NORVALT_CHECK(d.smtputf8 == !norvalt::text::is_ascii(compact.substr(0, d.local_part.size)));
}

bool same(const ValidationResult& a, const ValidationResult& b) {
  return a.is_valid == b.is_valid && a.error == b.error && a.compact == b.compact && a.formatted == b.formatted &&
         a.details.index() == b.details.index();
}

// The invariants of one result; a valid one is validated again from its
// compact and its formatted text, which must give the same compact text and
// the same formatted text. An e-mail address keeps its input as its compact
// text and lowers only the domain of the formatted one: there the formatted
// text maps onto itself in both.
template <Validate Run, typename Details, Verdict IsValid>
void check(std::string_view input, bool again, types::ErrorSet errors) {
  constexpr bool compact_is_input = std::is_same_v<Details, details::Email>;
  const ExactCopy copy(input);
  const ValidationResult result = Run(copy.view());
  NORVALT_CHECK(result.is_valid == !result.error.has_value());
  NORVALT_CHECK(IsValid(copy.view()) == result.is_valid);
  check_text(result.compact);
  check_text(result.formatted);
  NORVALT_CHECK(same(result, Run(copy.view())));  // nothing kept between calls
  if (!result.is_valid) {
    NORVALT_CHECK(errors.has(*result.error));  // a code its line declares
    NORVALT_CHECK(result.compact.empty() && result.formatted.empty());
    NORVALT_CHECK(std::holds_alternative<details::NoDetails>(result.details));
    return;
  }
  NORVALT_CHECK(!result.compact.empty() && !result.formatted.empty());
  NORVALT_CHECK(std::holds_alternative<Details>(result.details));
  const Details& details = std::get<Details>(result.details);
  types::for_each_field(details, [](std::string_view, const auto& value) { check_field(value); });
  check_details(details, result.compact.as_str());
  if (!again) return;
  for (const InlineString* form : {&result.compact, &result.formatted}) {
    const ExactCopy text(form->as_str());
    const ValidationResult second = Run(text.view());
    NORVALT_CHECK(second.is_valid);
    NORVALT_CHECK(second.formatted == result.formatted);
    if (compact_is_input && form == &result.formatted)
      NORVALT_CHECK(second.compact == result.formatted);
    else
      NORVALT_CHECK(second.compact == result.compact);
    check<Run, Details, IsValid>(form->as_str(), false, errors);
  }
}

using Check = void (*)(std::string_view, bool);

// Whether a compact VAT number begins with a prefix that only the strict form knows.
bool strict_only_vat_prefix(std::string_view compact) {
  for (const validators::vat::Prefix& p : validators::vat::PREFIXES)
    if (compact.substr(0, 2) == p.prefix) return !p.lenient;
  return false;
}

// "<kind>_strict", kept in storage of its own.
struct SlotName {
  char text[40]{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return {text, size}; }
};
constexpr auto STRICT_NAMES = [] {
  std::array<SlotName, validators::kinds::KIND_COUNT> names{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (char c : validators::kinds::KINDS[i].name) names[i].text[names[i].size++] = c;
    for (char c : std::string_view("_strict")) names[i].text[names[i].size++] = c;
  }
  return names;
}();

// The details alternative each form of a kind holds, as its line in the
// table of kinds names it.
template <std::size_t I, bool Strict = false>
using DetailsOf = std::variant_alternative_t<validators::kinds::KINDS[I].details_of(Strict), types::ResultDetails>;

// A slot per form of every kind of the registry, named "<kind>" and
// "<kind>_strict", each checked against its own verdict.
template <std::size_t I, bool Strict>
void check_kind(std::string_view input, bool again) {
  constexpr const validators::kinds::Kind& kind = validators::kinds::KINDS[I];
  using Details = DetailsOf<I>;
  if constexpr (Strict) {
    if constexpr (kind.has_strict()) {
      check<kind.validate_strict, DetailsOf<I, true>, kind.is_valid_strict>(input, again, kind.strict_errors);
      // the strict verdict never passes what the lenient one fails, except
      // for VAT prefixes only the strict form knows
      if (kind.is_valid_strict(input) && !kind.is_valid(input)) {
        NORVALT_CHECK(kind.name == "vat");
        const ExactCopy copy(input);
        NORVALT_CHECK(strict_only_vat_prefix(kind.validate_strict(copy.view()).compact.as_str()));
      }
      // a strict IBAN fails exactly as the lenient one wherever that one fails
      if (kind.name == "iban" && !kind.is_valid(input)) {
        const ExactCopy copy(input);
        NORVALT_CHECK(same(kind.validate_strict(copy.view()), kind.validate(copy.view())));
      }
    } else {
      check<kind.validate, Details, kind.is_valid>(input, again, kind.errors);
    }
  } else {
    check<kind.validate, Details, kind.is_valid>(input, again, kind.errors);
  }
}

constexpr std::size_t SLOTS = 2 * validators::kinds::KIND_COUNT;

template <std::size_t... I>
constexpr auto make_table(std::index_sequence<I...>) {
  struct Table {
    std::string_view names[SLOTS];
    Check checks[SLOTS];
  };
  Table table{};
  std::size_t slot = 0;
  ((table.names[slot] = validators::kinds::KINDS[I].name, table.checks[slot++] = &check_kind<I, false>), ...);
  ((table.names[slot] = STRICT_NAMES[I].view(), table.checks[slot++] = &check_kind<I, true>), ...);
  return table;
}
constexpr auto TABLE = make_table(std::make_index_sequence<validators::kinds::KIND_COUNT>{});
}  // namespace
}  // namespace norvalt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return norvalt::fuzz::dispatch(norvalt::fuzz::TABLE.names, norvalt::fuzz::TABLE.checks, data, size, true);
}

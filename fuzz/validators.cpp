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

// Letters and digits, and the * @ # a CUSIP's parts may hold.
bool is_code_text(std::string_view text) {
  for (char c : text)
    if (!is_ascii_alnum(std::string_view(&c, 1)) && c != '*' && c != '@' && c != '#') return false;
  return true;
}

template <std::size_t N>
void check_code(const types::Code<N>& code) {
  NORVALT_CHECK(is_code_text(code.as_str()));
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
void check_details(const details::ArCuit& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 2) == d.prefix.as_str());
}
void check_details(const details::ClRut&, std::string_view) {}
void check_details(const details::CoNit&, std::string_view) {}
void check_details(const details::TrVkn&, std::string_view) {}
void check_details(const details::TrTckimlik&, std::string_view) {}
void check_details(const details::RuInn& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 2) == d.region.as_str());
  NORVALT_CHECK(compact.size() == (d.form == types::RuInnForm::Organisation ? 10u : 12u));
}
void check_details(const details::JpCn&, std::string_view) {}
void check_details(const details::KrBrn& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 3) == d.tax_office.as_str());
  NORVALT_CHECK(compact.substr(3, 2) == d.business_type.as_str());
}
void check_details(const details::CnUscc& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 1) == d.authority.as_str());
  NORVALT_CHECK(compact.substr(1, 1) == d.entity_type.as_str());
  NORVALT_CHECK(compact.substr(2, 6) == d.region.as_str());
}
void check_details(const details::CnRic& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 6) == d.region.as_str());
  NORVALT_CHECK(compact.substr(6, 8) == d.birth_date.as_str());
  NORVALT_CHECK((d.sex == types::CnRicSex::Male) == ((compact[16] - '0') % 2 == 1));
}
void check_details(const details::TwUbn&, std::string_view) {}
void check_details(const details::SgUen& d, std::string_view compact) {
  NORVALT_CHECK(d.entity_type.has_value() == (d.form == types::SgUenForm::Other));
  if (d.entity_type) NORVALT_CHECK(compact.substr(3, 2) == d.entity_type->as_str());
  NORVALT_CHECK(compact.size() == (d.form == types::SgUenForm::Business ? 9u : 10u));
}
void check_details(const details::DoRnc& d, std::string_view compact) {
  NORVALT_CHECK(compact.size() == (d.form == types::DoTaxForm::Rnc ? 9u : 11u));
}

void check_details(const details::Gtin& d, std::string_view compact) {
  // the GTIN-14 form ends with the compact text after leading zeros
  const std::string_view gtin14 = d.gtin14.as_str();
  NORVALT_CHECK(gtin14.substr(14 - compact.size()) == compact);
  NORVALT_CHECK(gtin14.substr(0, 14 - compact.size()).find_first_not_of('0') == std::string_view::npos);
  NORVALT_CHECK(d.prefix.issuer_country.has_value() == (d.prefix.issuer == types::Gs1Issuer::MemberOrganisation));
  NORVALT_CHECK(gtin14.find(d.prefix.gs1_prefix.as_str()) != std::string_view::npos);
}
void check_details(const details::Sscc& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 1) == d.extension_digit.as_str());
  NORVALT_CHECK(compact.substr(1, 3) == d.prefix.gs1_prefix.as_str());
  NORVALT_CHECK(d.prefix.issuer_country.has_value() == (d.prefix.issuer == types::Gs1Issuer::MemberOrganisation));
}
void check_details(const details::Ismn& d, std::string_view compact) {
  // the thirteen-digit form is a valid ISMN ending as the compact text does
  NORVALT_CHECK(validators::ismn::is_valid(d.ismn13.as_str()));
  NORVALT_CHECK(d.ismn13.as_str().substr(4) == compact.substr(compact.size() - 9));
  NORVALT_CHECK((d.ismn_type == types::IsmnType::Ismn10) == (compact.size() == 10));
}
void check_details(const details::Isni&, std::string_view) {}
void check_details(const details::Orcid&, std::string_view) {}
void check_details(const details::Cusip& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 6) == d.issuer.as_str());
  NORVALT_CHECK(compact.substr(6, 2) == d.issue.as_str());
}
void check_details(const details::Sedol& d, std::string_view compact) {
  NORVALT_CHECK((d.sedol_type == types::SedolType::Numeric) == (compact[0] >= '0' && compact[0] <= '9'));
}
void check_details(const details::Figi& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 2) == d.prefix.as_str() && compact[2] == 'G');
}
void check_details(const details::Imei& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 8) == d.tac.as_str() && compact.substr(8, 6) == d.serial.as_str());
  const bool imeisv = d.imei_type == types::ImeiType::Imeisv;
  NORVALT_CHECK(d.software_version.has_value() == imeisv);
  if (imeisv) NORVALT_CHECK(compact.substr(14) == d.software_version->as_str());
  NORVALT_CHECK(compact.size() == (imeisv ? 16u : d.imei_type == types::ImeiType::Imei ? 15u : 14u));
}
void check_details(const details::Vin& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 3) == d.wmi.as_str() && compact.substr(9, 1) == d.model_year.as_str());
}
void check_details(const details::UsAba& d, std::string_view compact) {
  const unsigned prefix = 10u * (compact[0] - '0') + (compact[1] - '0');
  const bool has_district = d.aba_type != types::AbaType::Government && d.aba_type != types::AbaType::TravelersCheque;
  NORVALT_CHECK(d.district.has_value() == has_district);
  // The pair itself for banks, 20 above it for thrifts, 60 for electronic transactions.
  if (d.district) NORVALT_CHECK(*d.district >= 1 && *d.district <= 12 && (prefix - *d.district) % 20 == 0);
}
void check_details(const details::VatStrict& d, std::string_view compact) {
  check_details(d.vat, compact);
  // a suffix ends a Swiss or Norwegian number, as it was given
  if (d.suffix) {
    NORVALT_CHECK(d.vat.country.as_str() == "CH" || d.vat.country.as_str() == "NO");
    NORVALT_CHECK(compact.ends_with(d.suffix->as_str()) && compact.size() > d.suffix->size);
  }
}

void check_details(const details::ChUid&, std::string_view) {}
void check_details(const details::NoOrgnr&, std::string_view) {}
void check_details(const details::AuAbn&, std::string_view) {}
void check_details(const details::AuAcn&, std::string_view) {}
void check_details(const details::AuTfn&, std::string_view) {}
void check_details(const details::NzIrd&, std::string_view) {}
void check_details(const details::CaBn& d, std::string_view compact) {
  NORVALT_CHECK((d.form == types::BnForm::Bn15) == (compact.size() == 15));
  NORVALT_CHECK(d.program ? compact.substr(9, 2) == d.program->as_str() : compact.size() == 9);
}
void check_details(const details::UsEin&, std::string_view) {}
void check_details(const details::InGstin& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(0, 2) == d.state.as_str() && compact.substr(2, 10) == d.pan.as_str());
  NORVALT_CHECK(validators::in::pan::is_valid(d.pan.as_str()));
}
void check_details(const details::InPan& d, std::string_view compact) {
  NORVALT_CHECK(validators::in::pan::holder(compact[3]) == d.holder_type);
}
void check_details(const details::BrCnpj& d, std::string_view compact) {
  NORVALT_CHECK(compact.substr(8, 4) == d.branch.as_str());
}
void check_details(const details::BrCpf& d, std::string_view compact) {
  const unsigned ninth = static_cast<unsigned>(compact[8] - 48);
  NORVALT_CHECK(d.fiscal_region == (ninth == 0 ? 10u : ninth));
}
void check_details(const details::MxRfc& d, std::string_view compact) {
  const std::size_t letters = d.rfc_type == types::RfcType::Person ? 4 : 3;
  NORVALT_CHECK(compact.size() == letters + 9 && compact.substr(letters, 6) == d.date.as_str());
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

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "completion/answer.h"
#include "data/static_map.h"
#include "types/fields.h"
#include "types/validation_result.h"
#include "validators/banking/bic.h"
#include "validators/banking/credit_card.h"
#include "validators/banking/credit_card_completion.h"
#include "validators/gs1/ean.h"
#include "validators/gs1/ean_completion.h"
#include "validators/internet/email.h"
#include "validators/internet/email_address.h"
#include "validators/banking/iban.h"
#include "validators/banking/iban_completion.h"
#include "validators/banking/iban_strict.h"
#include "validators/publishing/isbn.h"
#include "validators/publishing/isbn_completion.h"
#include "validators/securities/isin.h"
#include "validators/securities/isin_completion.h"
#include "validators/publishing/issn.h"
#include "validators/publishing/issn_completion.h"
#include "validators/securities/lei.h"
#include "validators/securities/lei_completion.h"
#include "validators/vat/strict.h"
#include "validators/vat/vat.h"
#include "validators/gs1/gtin.h"
#include "validators/gs1/gtin_completion.h"
#include "validators/gs1/sscc.h"
#include "validators/gs1/sscc_completion.h"
#include "validators/publishing/ismn.h"
#include "validators/publishing/ismn_completion.h"
#include "validators/parties/isni.h"
#include "validators/parties/isni_completion.h"
#include "validators/parties/orcid.h"
#include "validators/national/ar/cuit.h"
#include "validators/national/ar/cuit_completion.h"
#include "validators/national/cl/rut.h"
#include "validators/national/cl/rut_completion.h"
#include "validators/national/co/nit.h"
#include "validators/national/co/nit_completion.h"
#include "validators/national/tr/vkn.h"
#include "validators/national/tr/vkn_completion.h"
#include "validators/national/tr/tckimlik.h"
#include "validators/national/tr/tckimlik_completion.h"
#include "validators/national/ru/inn.h"
#include "validators/national/ru/inn_completion.h"
#include "validators/national/jp/cn.h"
#include "validators/national/jp/cn_completion.h"
#include "validators/national/kr/brn.h"
#include "validators/national/cn/uscc.h"
#include "validators/national/cn/uscc_completion.h"
#include "validators/national/cn/ric.h"
#include "validators/national/cn/ric_completion.h"
#include "validators/national/tw/ubn.h"
#include "validators/national/tw/ubn_completion.h"
#include "validators/national/sg/uen.h"
#include "validators/national/sg/uen_completion.h"
#include "validators/national/do/rnc.h"
#include "validators/national/do/rnc_completion.h"
#include "validators/securities/cusip.h"
#include "validators/securities/cusip_completion.h"
#include "validators/securities/sedol.h"
#include "validators/securities/sedol_completion.h"
#include "validators/securities/figi.h"
#include "validators/securities/figi_completion.h"
#include "validators/devices/imei.h"
#include "validators/devices/imei_completion.h"
#include "validators/vehicles/vin.h"
#include "validators/vehicles/vin_completion.h"
#include "validators/vehicles/vin_strict.h"
#include "validators/national/us/aba.h"
#include "validators/national/us/aba_completion.h"
#include "validators/national/ch/uid.h"
#include "validators/national/ch/uid_completion.h"
#include "validators/national/no/orgnr.h"
#include "validators/national/no/orgnr_completion.h"
#include "validators/national/au/abn.h"
#include "validators/national/au/abn_completion.h"
#include "validators/national/au/acn.h"
#include "validators/national/au/acn_completion.h"
#include "validators/national/au/tfn.h"
#include "validators/national/au/tfn_completion.h"
#include "validators/national/nz/ird.h"
#include "validators/national/nz/ird_completion.h"
#include "validators/national/ca/bn.h"
#include "validators/national/ca/bn_completion.h"
#include "validators/national/us/ein.h"
#include "validators/national/in/gstin.h"
#include "validators/national/in/gstin_completion.h"
#include "validators/national/in/pan.h"
#include "validators/national/br/cnpj.h"
#include "validators/national/br/cnpj_completion.h"
#include "validators/national/br/cpf.h"
#include "validators/national/br/cpf_completion.h"
#include "validators/national/mx/rfc.h"
#include "validators/national/mx/rfc_completion.h"

namespace norvalt::validators::kinds {

using Verdict = bool (*)(std::string_view) noexcept;
using Validate = types::ValidationResult (*)(std::string_view) noexcept;
// The check part of a text that lacks it (as the check-digit functions
// answer it), or nothing where the text cannot be completed.
using Complete = completion::answer::Text (*)(std::string_view) noexcept;

// The details type of a kind's valid results, and of its strict form's
// (the lenient one's unless named): `details<types::details::Iban>`.
template <typename Lenient, typename Strict = Lenient>
struct DetailsOf {};
template <typename Lenient, typename Strict = Lenient>
inline constexpr DetailsOf<Lenient, Strict> details{};

// One identifier kind: everything the modules, the fuzzers and the
// allocation harness need is read from its line below.
struct Kind {
  std::string_view name;  // the kind text of its results and the suffix of its functions
  Verdict is_valid;
  Validate validate;
  // The kind's strict form, where it has one (nullptr otherwise). Whether
  // it has one is a flag of its own: comparing a function's address with
  // null is not a constant expression under -fsanitize=null.
  Verdict is_valid_strict = nullptr;
  Validate validate_strict = nullptr;
  bool strict = false;
  // The alternatives of types::ResultDetails its valid results hold.
  std::size_t details = 0;
  std::size_t strict_details = 0;
  types::ErrorSet errors;         // the codes validate can give
  types::ErrorSet strict_errors;  // and validate_strict
  // What kinds() says of it: its name in words, and a text that validates
  // (strictly too, where the kind has a strict form).
  std::string_view title;
  std::string_view example;
  Complete complete = nullptr;  // nullptr: the kind has no check part to compute
  bool completes = false;       // a flag of its own, as for strict
  // Its is_valid_<kind> and validate_<kind> take options, and are written
  // out in python/ instead of made from this line (which by name, bulk and
  // the command line still use, with the default options).
  bool own_pair = false;

  template <typename Lenient, typename Strict>
  constexpr Kind(std::string_view kind, DetailsOf<Lenient, Strict>, types::ErrorSet codes, Verdict verdict,
                 Validate result) noexcept
      : name(kind),
        is_valid(verdict),
        validate(result),
        details(types::details_index<Lenient>()),
        strict_details(types::details_index<Strict>()),
        errors(codes),
        strict_errors(codes) {}
  template <typename Lenient, typename Strict>
  constexpr Kind(std::string_view kind, DetailsOf<Lenient, Strict>, types::ErrorSet codes, Verdict verdict,
                 Validate result, types::ErrorSet strict_codes, Verdict strict_verdict, Validate strict_result) noexcept
      : name(kind),
        is_valid(verdict),
        validate(result),
        is_valid_strict(strict_verdict),
        validate_strict(strict_result),
        strict(true),
        details(types::details_index<Lenient>()),
        strict_details(types::details_index<Strict>()),
        errors(codes),
        strict_errors(strict_codes) {}

  // The line's description and completion, chained after the constructor:
  // `Kind{...}.described("IBAN", "DE89370400440532013000").completed_by(f)`.
  constexpr Kind described(std::string_view kind_title, std::string_view valid_example) const noexcept {
    Kind kind = *this;
    kind.title = kind_title;
    kind.example = valid_example;
    return kind;
  }
  constexpr Kind completed_by(Complete completion) const noexcept {
    Kind kind = *this;
    kind.complete = completion;
    kind.completes = true;
    return kind;
  }

  constexpr Kind with_own_pair() const noexcept {
    Kind kind = *this;
    kind.own_pair = true;
    return kind;
  }

  constexpr bool has_strict() const noexcept { return strict; }
  constexpr bool has_completion() const noexcept { return completes; }
  // A national kind's name is "<country>.<name>" (ISO 3166 alpha-2, lower
  // case); its country is that code, a global kind's is empty.
  constexpr std::string_view country() const noexcept {
    const std::size_t dot = name.find('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(0, dot);
  }
  // Global kinds have is_valid_<kind> and validate_<kind>; national ones
  // are reached by name and through their country's namespace.
  constexpr bool is_global() const noexcept { return country().empty(); }
  // The details alternative of the lenient or the strict form.
  constexpr std::size_t details_of(bool strict_form) const noexcept {
    return strict_form && strict ? strict_details : details;
  }
  constexpr types::ErrorSet errors_of(bool strict_form) const noexcept {
    return strict_form && strict ? strict_errors : errors;
  }
};

namespace d = types::details;

// In the order of the module's functions.
inline constexpr Kind KINDS[] = {
    Kind{"iban", details<d::Iban, d::IbanStrict>, iban::ERRORS, iban::is_valid, iban::validate, iban::strict::ERRORS,
         iban::strict::is_valid, iban::strict::validate}
        .described("International Bank Account Number (ISO 13616)", "DE89370400440532013000")
        .completed_by(completion::iban::check_digits),
    Kind{"bic", details<d::Bic>, bic::ERRORS, bic::is_valid, bic::validate}.described(
        "Business Identifier Code (ISO 9362)", "DEUTDEFF500"),
    Kind{"credit_card", details<d::CreditCard>, credit_card::ERRORS, credit_card::is_valid, credit_card::validate}
        .described("Payment card number (ISO/IEC 7812, Luhn)", "4111111111111111")
        .completed_by(completion::credit_card::check_digit),
    Kind{"isbn", details<d::Isbn>, isbn::ERRORS, isbn::is_valid, isbn::validate}
        .described("International Standard Book Number (ISO 2108)", "9780306406157")
        .completed_by(completion::isbn::check_digit),
    Kind{"issn", details<d::Issn>, issn::ERRORS, issn::is_valid, issn::validate}
        .described("International Standard Serial Number (ISO 3297)", "0378-5955")
        .completed_by(completion::issn::check_digit),
    Kind{"isin", details<d::Isin>, isin::ERRORS, isin::is_valid, isin::validate}
        .described("International Securities Identification Number (ISO 6166)", "US0378331005")
        .completed_by(completion::isin::check_digit),
    Kind{"lei", details<d::Lei>, lei::ERRORS, lei::is_valid, lei::validate}
        .described("Legal Entity Identifier (ISO 17442)", "5493001KJTIIGC8Y1R12")
        .completed_by(completion::lei::check_digits),
    Kind{"ean", details<d::Ean>, ean::ERRORS, ean::is_valid, ean::validate}
        .described("European Article Number, EAN-8 and EAN-13 (GS1)", "4006381333931")
        .completed_by(completion::ean::check_digit),
    Kind{"vat", details<d::Vat, d::VatStrict>, vat::ERRORS, vat::is_valid, vat::validate, vat::strict::ERRORS,
         vat::strict::is_valid, vat::strict::validate}
        .described("EU and UK VAT identification number", "DE136695976"),
    Kind{"email", details<d::Email>, email::ERRORS, email::is_valid, email::validate}.described(
        "E-mail address (RFC 5321 ASCII forms)", "user@example.com"),
    Kind{"gtin", details<d::Gtin>, gtin::ERRORS, gtin::is_valid, gtin::validate}
        .described("Global Trade Item Number, GTIN-8, -12, -13 and -14 (GS1)", "04006381333931")
        .completed_by(completion::gtin::check_digit),
    Kind{"sscc", details<d::Sscc>, sscc::ERRORS, sscc::is_valid, sscc::validate}
        .described("Serial Shipping Container Code (GS1)", "106141411234567897")
        .completed_by(completion::sscc::check_digit),
    Kind{"ismn", details<d::Ismn>, ismn::ERRORS, ismn::is_valid, ismn::validate}
        .described("International Standard Music Number (ISO 10957)", "9790230671187")
        .completed_by(completion::ismn::check_digit),
    Kind{"isni", details<d::Isni>, isni::ERRORS, isni::is_valid, isni::validate}
        .described("International Standard Name Identifier (ISO 27729)", "0000 0001 2281 955X")
        .completed_by(completion::isni::check_character),
    Kind{"orcid", details<d::Orcid>, orcid::ERRORS, orcid::is_valid, orcid::validate, orcid::strict::ERRORS,
         orcid::strict::is_valid, orcid::strict::validate}
        .described("ORCID iD (ISO 27729)", "0000-0002-1825-0097")
        .completed_by(completion::isni::check_character),
    Kind{"ar.cuit", details<d::ArCuit>, ar::cuit::ERRORS, ar::cuit::is_valid, ar::cuit::validate}
        .described("Argentine tax code (CUIT, AFIP)", "20-26756539-3")
        .completed_by(completion::ar::cuit::check_digit),
    Kind{"cl.rut", details<d::ClRut>, cl::rut::ERRORS, cl::rut::is_valid, cl::rut::validate}
        .described("Chilean tax and identity number (RUT, RUN)", "12.531.909-2")
        .completed_by(completion::cl::rut::check_digit),
    Kind{"co.nit", details<d::CoNit>, co::nit::ERRORS, co::nit::is_valid, co::nit::validate}
        .described("Colombian tax number (NIT, DIAN)", "213.123.432-1")
        .completed_by(completion::co::nit::check_digit),
    Kind{"tr.vkn", details<d::TrVkn>, tr::vkn::ERRORS, tr::vkn::is_valid, tr::vkn::validate}
        .described("Turkish tax number (VKN)", "4540536920")
        .completed_by(completion::tr::vkn::check_digit),
    Kind{"tr.tckimlik", details<d::TrTckimlik>, tr::tckimlik::ERRORS, tr::tckimlik::is_valid, tr::tckimlik::validate}
        .described("Turkish identity number (T.C. Kimlik No.)", "17291716060")
        .completed_by(completion::tr::tckimlik::check_digits),
    Kind{"ru.inn", details<d::RuInn>, ru::inn::ERRORS, ru::inn::is_valid, ru::inn::validate}
        .described("Russian taxpayer number (INN)", "7707083893")
        .completed_by(completion::ru::inn::check_digits),
    Kind{"jp.cn", details<d::JpCn>, jp::cn::ERRORS, jp::cn::is_valid, jp::cn::validate}
        .described("Japanese Corporate Number (hojin bango, National Tax Agency)", "5-8356-7825-6246")
        .completed_by(completion::jp::cn::check_digit),
    Kind{"kr.brn", details<d::KrBrn>, kr::brn::ERRORS, kr::brn::is_valid, kr::brn::validate}.described(
        "South Korean business registration number (format check)", "116-82-00276"),
    Kind{"cn.uscc", details<d::CnUscc>, cn::uscc::ERRORS, cn::uscc::is_valid, cn::uscc::validate}
        .described("Chinese Unified Social Credit Code (GB 32100)", "91110000600037341L")
        .completed_by(completion::cn::uscc::check_character),
    Kind{"cn.ric", details<d::CnRic>, cn::ric::ERRORS, cn::ric::is_valid, cn::ric::validate}
        .described("Chinese resident identity card number (GB 11643)", "360426199101010071")
        .completed_by(completion::cn::ric::check_character),
    Kind{"tw.ubn", details<d::TwUbn>, tw::ubn::ERRORS, tw::ubn::is_valid, tw::ubn::validate}
        .described("Taiwanese Unified Business Number", "00501503")
        .completed_by(completion::tw::ubn::check_digit),
    Kind{"sg.uen", details<d::SgUen>, sg::uen::ERRORS, sg::uen::is_valid, sg::uen::validate}
        .described("Singapore Unique Entity Number (ACRA)", "197401143C")
        .completed_by(completion::sg::uen::check_letter),
    Kind{"do.rnc", details<d::DoRnc>, do_::rnc::ERRORS, do_::rnc::is_valid, do_::rnc::validate}
        .described("Dominican tax number (RNC, and the cedula)", "1-01-85004-3")
        .completed_by(completion::do_::rnc::check_digit),
    Kind{"cusip", details<d::Cusip>, cusip::ERRORS, cusip::is_valid, cusip::validate}
        .described("CUSIP number (ANSI X9.6)", "037833100")
        .completed_by(completion::cusip::check_digit),
    Kind{"sedol", details<d::Sedol>, sedol::ERRORS, sedol::is_valid, sedol::validate}
        .described("Stock Exchange Daily Official List number (SEDOL)", "B15KXQ8")
        .completed_by(completion::sedol::check_digit),
    Kind{"figi", details<d::Figi>, figi::ERRORS, figi::is_valid, figi::validate}
        .described("Financial Instrument Global Identifier (ANSI X9.145)", "BBG000BLNQ16")
        .completed_by(completion::figi::check_digit),
    Kind{"imei", details<d::Imei>, imei::ERRORS, imei::is_valid, imei::validate}
        .described("International Mobile Equipment Identity (3GPP TS 23.003)", "490154203237518")
        .completed_by(completion::imei::check_digit),
    Kind{"vin", details<d::Vin>, vin::ERRORS, vin::is_valid, vin::validate, vin::strict::ERRORS, vin::strict::is_valid,
         vin::strict::validate}
        .described("Vehicle Identification Number (ISO 3779)", "1M8GDM9AXKP042788")
        .completed_by(completion::vin::check_character),
    Kind{"us.aba", details<d::UsAba>, us::aba::ERRORS, us::aba::is_valid, us::aba::validate}
        .described("ABA routing transit number (United States)", "111000025")
        .completed_by(completion::us::aba::check_digit),
    Kind{"ch.uid", details<d::ChUid>, ch::uid::ERRORS, ch::uid::is_valid, ch::uid::validate}
        .described("Swiss business identification number (UID)", "CHE-100.155.212")
        .completed_by(completion::ch::uid::check_digit),
    Kind{"no.orgnr", details<d::NoOrgnr>, no::orgnr::ERRORS, no::orgnr::is_valid, no::orgnr::validate}
        .described("Norwegian organisation number (organisasjonsnummer)", "988 077 917")
        .completed_by(completion::no::orgnr::check_digit),
    Kind{"au.abn", details<d::AuAbn>, au::abn::ERRORS, au::abn::is_valid, au::abn::validate}
        .described("Australian Business Number (ABN)", "51 824 753 556")
        .completed_by(completion::au::abn::check_digits),
    Kind{"au.acn", details<d::AuAcn>, au::acn::ERRORS, au::acn::is_valid, au::acn::validate}
        .described("Australian Company Number (ACN)", "004 085 616")
        .completed_by(completion::au::acn::check_digit),
    Kind{"au.tfn", details<d::AuTfn>, au::tfn::ERRORS, au::tfn::is_valid, au::tfn::validate}
        .described("Australian Tax File Number (TFN)", "123 456 782")
        .completed_by(completion::au::tfn::check_digit),
    Kind{"nz.ird", details<d::NzIrd>, nz::ird::ERRORS, nz::ird::is_valid, nz::ird::validate}
        .described("New Zealand IRD number", "49-091-850")
        .completed_by(completion::nz::ird::check_digit),
    Kind{"ca.bn", details<d::CaBn>, ca::bn::ERRORS, ca::bn::is_valid, ca::bn::validate}
        .described("Canadian Business Number (BN)", "123456782")
        .completed_by(completion::ca::bn::check_digit),
    Kind{"us.ein", details<d::UsEin>, us::ein::ERRORS, us::ein::is_valid, us::ein::validate}.described(
        "US Employer Identification Number (EIN)", "04-2103594"),
    Kind{"in.gstin", details<d::InGstin>, in::gstin::ERRORS, in::gstin::is_valid, in::gstin::validate}
        .described("Indian GST identification number (GSTIN)", "27AAPFU0939F1ZV")
        .completed_by(completion::in::gstin::check_character),
    Kind{"in.pan", details<d::InPan>, in::pan::ERRORS, in::pan::is_valid, in::pan::validate}.described(
        "Indian Permanent Account Number (PAN)", "AAPFU0939F"),
    Kind{"br.cnpj", details<d::BrCnpj>, br::cnpj::ERRORS, br::cnpj::is_valid, br::cnpj::validate}
        .described("Brazilian company number (CNPJ)", "11.222.333/0001-81")
        .completed_by(completion::br::cnpj::check_digits),
    Kind{"br.cpf", details<d::BrCpf>, br::cpf::ERRORS, br::cpf::is_valid, br::cpf::validate}
        .described("Brazilian individual taxpayer number (CPF)", "390.533.447-05")
        .completed_by(completion::br::cpf::check_digits),
    Kind{"mx.rfc", details<d::MxRfc>, mx::rfc::ERRORS, mx::rfc::is_valid, mx::rfc::validate, mx::rfc::strict::ERRORS,
         mx::rfc::strict::is_valid, mx::rfc::strict::validate}
        .described("Mexican taxpayer number (RFC)", "GODE 561231 GR8")
        .completed_by(completion::mx::rfc::check_character),
    Kind{"email_address", details<d::EmailAddress>, email_address::ERRORS, email_address::is_valid,
         email_address::validate}
        .described("E-mail address, international (RFC 5321, 5322, 6531; IDNA 2008)", "user@bücher.example.org")
        .with_own_pair(),
};

inline constexpr std::size_t KIND_COUNT = std::size(KINDS);

// The first ten kinds are norvalt._norvalt's, whose functions are a
// contract; the pair of every kind after them is norvalt._extra's.
inline constexpr std::size_t CONTRACT_KINDS = 10;
static_assert(CONTRACT_KINDS <= KIND_COUNT);

// The index of each kind by its name: one hash and one comparison, for the
// functions that take a kind by name on every call.
inline constexpr auto KIND_INDEX = []() consteval {
  std::array<data::Entry<std::uint16_t>, KIND_COUNT> entries{};
  for (std::size_t i = 0; i < KIND_COUNT; ++i) entries[i] = {KINDS[i].name, static_cast<std::uint16_t>(i)};
  return data::StaticMap<std::uint16_t, KIND_COUNT>(entries);
}();

// The kind of exactly this name, or nullptr.
constexpr const Kind* find(std::string_view name) noexcept {
  const std::uint16_t* index = KIND_INDEX.find(name);
  return index != nullptr ? &KINDS[*index] : nullptr;
}

static_assert(
    [] {
      for (std::size_t i = 0; i < KIND_COUNT; ++i) {
        for (std::size_t j = 0; j < i; ++j)
          if (KINDS[i].name == KINDS[j].name) return false;
      }
      return true;
    }(),
    "kind names are unique");

static_assert(
    [] {
      for (const Kind& kind : KINDS) {
        if (kind.title.empty() || kind.example.empty()) return false;
        const std::string_view country = kind.country();
        if (!kind.is_global() && (country.size() != 2 || country[0] < 'a' || country[0] > 'z' || country[1] < 'a' ||
                                  country[1] > 'z' || kind.name.size() < 4))
          return false;
      }
      return true;
    }(),
    "every kind has a title and an example, and a national kind's name is <cc>.<name>");
static_assert(
    [] {
      for (std::size_t i = 0; i < CONTRACT_KINDS; ++i)
        if (!KINDS[i].is_global()) return false;
      return true;
    }(),
    "the kinds of the contract are global");

}  // namespace norvalt::validators::kinds

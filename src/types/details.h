#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

namespace norvalt::types {

enum class CardBrand : std::uint8_t {
  Visa,
  Mastercard,
  Amex,
  Mir,
  Maestro,
  Discover,
  Verve,
  Dankort,
  Troy,
  Unionpay,
  Jcb,
  DinersClub,
  Unknown,
};

constexpr std::string_view name(CardBrand brand) noexcept {
  switch (brand) {
    case CardBrand::Visa: return "visa";
    case CardBrand::Mastercard: return "mastercard";
    case CardBrand::Amex: return "amex";
    case CardBrand::Mir: return "mir";
    case CardBrand::Maestro: return "maestro";
    case CardBrand::Discover: return "discover";
    case CardBrand::Verve: return "verve";
    case CardBrand::Dankort: return "dankort";
    case CardBrand::Troy: return "troy";
    case CardBrand::Unionpay: return "unionpay";
    case CardBrand::Jcb: return "jcb";
    case CardBrand::DinersClub: return "diners_club";
    case CardBrand::Unknown: return "unknown";
  }
  return "unknown";
}
constexpr std::size_t enum_count(CardBrand) noexcept { return static_cast<std::size_t>(CardBrand::Unknown) + 1; }
constexpr std::string_view type_name(CardBrand) noexcept { return "CardBrand"; }

enum class IsbnType : std::uint8_t { Isbn10, Isbn13 };

constexpr std::string_view name(IsbnType type) noexcept { return type == IsbnType::Isbn10 ? "isbn10" : "isbn13"; }
constexpr std::size_t enum_count(IsbnType) noexcept { return 2; }
constexpr std::string_view type_name(IsbnType) noexcept { return "IsbnType"; }

enum class EanType : std::uint8_t { Ean8, Ean13 };

constexpr std::string_view name(EanType type) noexcept { return type == EanType::Ean8 ? "ean8" : "ean13"; }
constexpr std::size_t enum_count(EanType) noexcept { return 2; }
constexpr std::string_view type_name(EanType) noexcept { return "EanType"; }

enum class GtinType : std::uint8_t { Gtin8, Gtin12, Gtin13, Gtin14 };

constexpr std::string_view name(GtinType type) noexcept {
  switch (type) {
    case GtinType::Gtin8: return "gtin8";
    case GtinType::Gtin12: return "gtin12";
    case GtinType::Gtin13: return "gtin13";
    case GtinType::Gtin14: return "gtin14";
  }
  return "gtin13";
}
constexpr std::size_t enum_count(GtinType) noexcept { return 4; }
constexpr std::string_view type_name(GtinType) noexcept { return "GtinType"; }

// Who issues the numbers under a GS1 prefix: a member organisation, or one
// of the uses GS1 keeps for the whole system.
enum class Gs1Issuer : std::uint8_t {
  MemberOrganisation,
  RestrictedCirculation,
  Coupons,
  SerialPublications,
  Books,
  RefundReceipts,
  GlobalOffice,
  Unassigned,
};

constexpr std::string_view name(Gs1Issuer issuer) noexcept {
  switch (issuer) {
    case Gs1Issuer::MemberOrganisation: return "member_organisation";
    case Gs1Issuer::RestrictedCirculation: return "restricted_circulation";
    case Gs1Issuer::Coupons: return "coupons";
    case Gs1Issuer::SerialPublications: return "serial_publications";
    case Gs1Issuer::Books: return "books";
    case Gs1Issuer::RefundReceipts: return "refund_receipts";
    case Gs1Issuer::GlobalOffice: return "global_office";
    case Gs1Issuer::Unassigned: return "unassigned";
  }
  return "unassigned";
}
constexpr std::size_t enum_count(Gs1Issuer) noexcept { return static_cast<std::size_t>(Gs1Issuer::Unassigned) + 1; }
constexpr std::string_view type_name(Gs1Issuer) noexcept { return "Gs1Issuer"; }

enum class IsmnType : std::uint8_t { Ismn10, Ismn13 };

constexpr std::string_view name(IsmnType type) noexcept { return type == IsmnType::Ismn10 ? "ismn10" : "ismn13"; }
constexpr std::size_t enum_count(IsmnType) noexcept { return 2; }
constexpr std::string_view type_name(IsmnType) noexcept { return "IsmnType"; }
// The two forms of a Russian INN.
enum class RuInnForm : std::uint8_t { Organisation, Person };

constexpr std::string_view name(RuInnForm form) noexcept {
  return form == RuInnForm::Organisation ? "organisation" : "person";
}
constexpr std::size_t enum_count(RuInnForm) noexcept { return 2; }
constexpr std::string_view type_name(RuInnForm) noexcept { return "RuInnForm"; }

// The sex a Chinese resident identity card number records (odd sequence: male).
enum class CnRicSex : std::uint8_t { Male, Female };

constexpr std::string_view name(CnRicSex sex) noexcept { return sex == CnRicSex::Male ? "male" : "female"; }
constexpr std::size_t enum_count(CnRicSex) noexcept { return 2; }
constexpr std::string_view type_name(CnRicSex) noexcept { return "CnRicSex"; }

// The three forms of a Singapore UEN.
enum class SgUenForm : std::uint8_t { Business, LocalCompany, Other };

constexpr std::string_view name(SgUenForm form) noexcept {
  switch (form) {
    case SgUenForm::Business: return "business";
    case SgUenForm::LocalCompany: return "local_company";
    case SgUenForm::Other: return "other";
  }
  return "other";
}
constexpr std::size_t enum_count(SgUenForm) noexcept { return 3; }
constexpr std::string_view type_name(SgUenForm) noexcept { return "SgUenForm"; }

// The two forms of a Dominican tax number.
enum class DoTaxForm : std::uint8_t { Rnc, Cedula };

constexpr std::string_view name(DoTaxForm form) noexcept { return form == DoTaxForm::Rnc ? "rnc" : "cedula"; }
constexpr std::size_t enum_count(DoTaxForm) noexcept { return 2; }
constexpr std::string_view type_name(DoTaxForm) noexcept { return "DoTaxForm"; }
enum class SedolType : std::uint8_t { Numeric, Alphanumeric };

constexpr std::string_view name(SedolType type) noexcept {
  return type == SedolType::Numeric ? "numeric" : "alphanumeric";
}
constexpr std::size_t enum_count(SedolType) noexcept { return 2; }
constexpr std::string_view type_name(SedolType) noexcept { return "SedolType"; }

enum class ImeiType : std::uint8_t { Imei, ImeiWithoutCheck, Imeisv };

constexpr std::string_view name(ImeiType type) noexcept {
  return type == ImeiType::Imei ? "imei" : type == ImeiType::ImeiWithoutCheck ? "imei_without_check" : "imeisv";
}
constexpr std::size_t enum_count(ImeiType) noexcept { return 3; }
constexpr std::string_view type_name(ImeiType) noexcept { return "ImeiType"; }

// What the first two digits of a US routing number say it routes to.
enum class AbaType : std::uint8_t { Government, Primary, Thrift, Electronic, TravelersCheque };

constexpr std::string_view name(AbaType type) noexcept {
  switch (type) {
    case AbaType::Government: return "government";
    case AbaType::Primary: return "primary";
    case AbaType::Thrift: return "thrift";
    case AbaType::Electronic: return "electronic";
    case AbaType::TravelersCheque: return "travelers_cheque";
  }
  return "primary";
}
constexpr std::size_t enum_count(AbaType) noexcept { return static_cast<std::size_t>(AbaType::TravelersCheque) + 1; }
constexpr std::string_view type_name(AbaType) noexcept { return "AbaType"; }
// The form of a Canadian business number: the nine digits, or a program account of fifteen characters.
enum class BnForm : std::uint8_t { Bn9, Bn15 };

constexpr std::string_view name(BnForm form) noexcept { return form == BnForm::Bn9 ? "bn9" : "bn15"; }
constexpr std::size_t enum_count(BnForm) noexcept { return 2; }
constexpr std::string_view type_name(BnForm) noexcept { return "BnForm"; }

// The holder of an Indian PAN, by its fourth letter.
enum class PanHolder : std::uint8_t {
  AssociationOfPersons,       // A
  BodyOfIndividuals,          // B
  Company,                    // C
  Firm,                       // F, a firm or limited liability partnership
  Government,                 // G
  HinduUndividedFamily,       // H
  ArtificialJuridicalPerson,  // J
  Krish,                      // K
  LocalAuthority,             // L
  Individual,                 // P
  Trust,                      // T
};

constexpr std::string_view name(PanHolder holder) noexcept {
  switch (holder) {
    case PanHolder::AssociationOfPersons: return "association_of_persons";
    case PanHolder::BodyOfIndividuals: return "body_of_individuals";
    case PanHolder::Company: return "company";
    case PanHolder::Firm: return "firm";
    case PanHolder::Government: return "government";
    case PanHolder::HinduUndividedFamily: return "hindu_undivided_family";
    case PanHolder::ArtificialJuridicalPerson: return "artificial_juridical_person";
    case PanHolder::Krish: return "krish";
    case PanHolder::LocalAuthority: return "local_authority";
    case PanHolder::Individual: return "individual";
    case PanHolder::Trust: return "trust";
  }
  return "individual";
}
constexpr std::size_t enum_count(PanHolder) noexcept { return static_cast<std::size_t>(PanHolder::Trust) + 1; }
constexpr std::string_view type_name(PanHolder) noexcept { return "PanHolder"; }

// A Mexican RFC's holder: a person (13 characters) or a company (12).
enum class RfcType : std::uint8_t { Person, Company };

constexpr std::string_view name(RfcType type) noexcept { return type == RfcType::Person ? "person" : "company"; }
constexpr std::size_t enum_count(RfcType) noexcept { return 2; }
constexpr std::string_view type_name(RfcType) noexcept { return "RfcType"; }

// A fixed number of bytes, e.g. a country code; holds ASCII in practice.
template <std::size_t N>
struct Code {
  std::array<char, N> bytes{};

  // Copies the first N bytes of text (the caller guarantees there are N).
  static constexpr Code from(std::string_view text) noexcept {
    Code code;
    for (std::size_t i = 0; i < N; ++i) code.bytes[i] = text[i];
    return code;
  }
  constexpr std::string_view as_str() const noexcept { return {bytes.data(), N}; }
  friend constexpr bool operator==(const Code&, const Code&) noexcept = default;
};

// Up to N bytes held inline, e.g. a bank code whose length depends on the country.
template <std::size_t N>
struct ShortCode {
  std::array<char, N> bytes{};
  std::uint8_t size = 0;

  // Copies text; the caller guarantees at most N bytes.
  static constexpr ShortCode from(std::string_view text) noexcept {
    ShortCode code;
    for (std::size_t i = 0; i < text.size() && i < N; ++i) code.bytes[i] = text[i];
    code.size = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    return code;
  }
  constexpr std::string_view as_str() const noexcept { return {bytes.data(), size}; }
  friend constexpr bool operator==(const ShortCode&, const ShortCode&) noexcept = default;
};

// A part of the result's compact or formatted text, by place: the parts of
// an e-mail address are longer than details hold, and are in those texts.
struct TextSlice {
  enum Of : std::uint8_t { Compact, Formatted } of = Compact;
  std::uint8_t offset = 0;
  std::uint8_t size = 0;
  friend constexpr bool operator==(const TextSlice&, const TextSlice&) noexcept = default;
};

// One field of a details struct: the key of the answers (dictionary, JSON
// line, Arrow column) and the member it is read from. Its type says how it
// is written: a Code, ShortCode or TextSlice as a str, an unsigned byte as
// an int, a bool as a bool, an enum as its name, a std::optional as None
// when empty.
template <typename Owner, typename Member>
struct Field {
  std::string_view name;
  Member Owner::* member;
};
// The fields of a details struct held inside another, written in its place.
template <typename Owner, typename Member>
struct Inlined {
  Member Owner::* member;
};
// Spelt out: Clang before 17 deduces no aggregate's arguments by itself.
template <typename Owner, typename Member>
Field(std::string_view, Member Owner::*) -> Field<Owner, Member>;
template <typename Owner, typename Member>
Inlined(Member Owner::*) -> Inlined<Owner, Member>;

// The field table of a details struct: `constexpr auto fields(const X*)`
// beside it, found by argument-dependent look-up; a struct without one
// stops the build at its first writer. `summary(const X*)` beside it says
// what the details are, for the docstring of the result's TypedDict.
template <typename... F>
constexpr std::tuple<F...> field_table(F... fields) noexcept {
  return {fields...};
}

namespace details {

struct NoDetails {};
constexpr auto fields(const NoDetails*) noexcept { return field_table(); }
constexpr std::string_view summary(const NoDetails*) noexcept { return "no detail keys"; }

struct Iban {
  Code<2> country;
  Code<2> check_digits;
  std::uint8_t bban_length = 0;
};
constexpr auto fields(const Iban*) noexcept {
  return field_table(Field{"country", &Iban::country}, Field{"check_digits", &Iban::check_digits},
                     Field{"bban_length", &Iban::bban_length});
}
constexpr std::string_view summary(const Iban*) noexcept { return "details: country, check digits, BBAN length"; }

// A strict IBAN: the lenient details and the bank and branch identifiers at
// the registry's positions, absent where the registry defines none.
struct IbanStrict {
  static constexpr std::size_t MAX_BANK_CODE = 9, MAX_BRANCH_CODE = 6;
  Iban iban;
  std::optional<ShortCode<MAX_BANK_CODE>> bank_code;
  std::optional<ShortCode<MAX_BRANCH_CODE>> branch_code;
};
constexpr auto fields(const IbanStrict*) noexcept {
  return field_table(Inlined{&IbanStrict::iban}, Field{"bank_code", &IbanStrict::bank_code},
                     Field{"branch_code", &IbanStrict::branch_code});
}
constexpr std::string_view summary(const IbanStrict*) noexcept {
  return "the details of ``IbanResult`` and the bank and branch codes at the registry's positions (``None`` where the "
         "registry defines none)";
}

struct Bic {
  Code<4> bank_code;
  Code<2> country;
  Code<2> location;
  std::optional<Code<3>> branch;
};
constexpr auto fields(const Bic*) noexcept {
  return field_table(Field{"bank_code", &Bic::bank_code}, Field{"country", &Bic::country},
                     Field{"location", &Bic::location}, Field{"branch", &Bic::branch});
}
constexpr std::string_view summary(const Bic*) noexcept { return "``branch`` is ``None`` for an eight-character BIC"; }

struct CreditCard {
  CardBrand brand = CardBrand::Unknown;
};
constexpr auto fields(const CreditCard*) noexcept { return field_table(Field{"brand", &CreditCard::brand}); }
constexpr std::string_view summary(const CreditCard*) noexcept { return "details: the brand"; }

// Both forms of a valid ISBN: every one has an ISBN-13; one under 979 has
// no ISBN-10.
struct Isbn {
  IsbnType isbn_type = IsbnType::Isbn10;
  std::optional<Code<10>> isbn10;
  Code<13> isbn13;
};
constexpr auto fields(const Isbn*) noexcept {
  return field_table(Field{"isbn_type", &Isbn::isbn_type}, Field{"isbn10", &Isbn::isbn10},
                     Field{"isbn13", &Isbn::isbn13});
}
constexpr std::string_view summary(const Isbn*) noexcept {
  return "``isbn10`` is ``None`` for an ISBN-13 starting 979; ``isbn13`` is always a str on a valid result";
}

struct Issn {};
constexpr auto fields(const Issn*) noexcept { return field_table(); }
constexpr std::string_view summary(const Issn*) noexcept { return "a valid ISSN has no detail keys"; }

struct Isin {
  Code<2> country;
};
constexpr auto fields(const Isin*) noexcept { return field_table(Field{"country", &Isin::country}); }
constexpr std::string_view summary(const Isin*) noexcept { return "details: the two-letter prefix"; }

struct Lei {
  Code<4> lou_prefix;
};
constexpr auto fields(const Lei*) noexcept { return field_table(Field{"lou_prefix", &Lei::lou_prefix}); }
constexpr std::string_view summary(const Lei*) noexcept { return "details: the four-character LOU prefix"; }

struct Ean {
  static constexpr std::size_t PREFIX = 3;
  EanType ean_type = EanType::Ean13;
  ShortCode<PREFIX> country_prefix;  // the first three digits of an EAN-13; empty for an EAN-8
};
constexpr auto fields(const Ean*) noexcept {
  return field_table(Field{"ean_type", &Ean::ean_type}, Field{"country_prefix", &Ean::country_prefix});
}
constexpr std::string_view summary(const Ean*) noexcept { return "``country_prefix`` is empty for an EAN-8"; }

struct Vat {
  Code<2> country;
};
constexpr auto fields(const Vat*) noexcept { return field_table(Field{"country", &Vat::country}); }
constexpr std::string_view summary(const Vat*) noexcept { return "``country`` is GR for a number given with EL"; }

struct Email {
  std::uint8_t local_length = 0;
  std::uint8_t domain_length = 0;
};
constexpr auto fields(const Email*) noexcept {
  return field_table(Field{"local_length", &Email::local_length}, Field{"domain_length", &Email::domain_length});
}
constexpr std::string_view summary(const Email*) noexcept { return "details: the byte lengths of the two parts"; }

// The GS1 prefix of a GS1 key and who issues numbers under it, from GS1's
// prefix list; the country is the member organisation's.
struct Gs1Prefix {
  Code<3> gs1_prefix;
  Gs1Issuer issuer = Gs1Issuer::Unassigned;
  std::optional<Code<2>> issuer_country;
};
constexpr auto fields(const Gs1Prefix*) noexcept {
  return field_table(Field{"gs1_prefix", &Gs1Prefix::gs1_prefix}, Field{"issuer", &Gs1Prefix::issuer},
                     Field{"issuer_country", &Gs1Prefix::issuer_country});
}
constexpr std::string_view summary(const Gs1Prefix*) noexcept {
  return "the GS1 prefix and its issuer; ``issuer_country`` is ``None`` unless a member organisation issues it";
}

struct Gtin {
  GtinType gtin_type = GtinType::Gtin13;
  Code<14> gtin14;  // the number with leading zeros to fourteen digits
  Gs1Prefix prefix;
};
constexpr auto fields(const Gtin*) noexcept {
  return field_table(Field{"gtin_type", &Gtin::gtin_type}, Field{"gtin14", &Gtin::gtin14}, Inlined{&Gtin::prefix});
}
constexpr std::string_view summary(const Gtin*) noexcept {
  return "``gtin14`` is the number padded to fourteen digits; ``issuer_country`` is ``None`` unless a GS1 member "
         "organisation issues the prefix";
}

// The extension digit of an SSCC and the GS1 prefix after it.
struct Sscc {
  Code<1> extension_digit;
  Gs1Prefix prefix;
};
constexpr auto fields(const Sscc*) noexcept {
  return field_table(Field{"extension_digit", &Sscc::extension_digit}, Inlined{&Sscc::prefix});
}
constexpr std::string_view summary(const Sscc*) noexcept {
  return "``issuer_country`` is ``None`` unless a GS1 member organisation issues the prefix";
}

// Both forms of an ISMN: the old one, M and nine digits, has the same
// thirteen-digit form under 979-0.
struct Ismn {
  IsmnType ismn_type = IsmnType::Ismn13;
  Code<13> ismn13;
};
constexpr auto fields(const Ismn*) noexcept {
  return field_table(Field{"ismn_type", &Ismn::ismn_type}, Field{"ismn13", &Ismn::ismn13});
}
constexpr std::string_view summary(const Ismn*) noexcept {
  return "``ismn13`` is the thirteen-digit form, also of an ISMN given in the old M form";
}

struct Isni {};
constexpr auto fields(const Isni*) noexcept { return field_table(); }
constexpr std::string_view summary(const Isni*) noexcept { return "a valid ISNI has no detail keys"; }

struct Orcid {};
constexpr auto fields(const Orcid*) noexcept { return field_table(); }
constexpr std::string_view summary(const Orcid*) noexcept { return "a valid ORCID iD has no detail keys"; }

// National kinds of Argentina, Chile, Colombia, Turkey, Russia, Japan, Korea,
// China, Taiwan, Singapore and the Dominican Republic.
struct ArCuit {
  Code<2> prefix;  // the type of taxpayer: 20-27 people, 30-34 companies
};
constexpr auto fields(const ArCuit*) noexcept { return field_table(Field{"prefix", &ArCuit::prefix}); }
constexpr std::string_view summary(const ArCuit*) noexcept { return "details: the two-digit type prefix"; }

struct ClRut {};
constexpr auto fields(const ClRut*) noexcept { return field_table(); }
constexpr std::string_view summary(const ClRut*) noexcept { return "a valid RUT has no detail keys"; }

struct CoNit {};
constexpr auto fields(const CoNit*) noexcept { return field_table(); }
constexpr std::string_view summary(const CoNit*) noexcept { return "a valid NIT has no detail keys"; }

struct TrVkn {};
constexpr auto fields(const TrVkn*) noexcept { return field_table(); }
constexpr std::string_view summary(const TrVkn*) noexcept { return "a valid VKN has no detail keys"; }

struct TrTckimlik {};
constexpr auto fields(const TrTckimlik*) noexcept { return field_table(); }
constexpr std::string_view summary(const TrTckimlik*) noexcept { return "a valid T.C. Kimlik No. has no detail keys"; }

struct RuInn {
  RuInnForm form = RuInnForm::Organisation;
  Code<2> region;  // the first two digits: the region of the tax office
};
constexpr auto fields(const RuInn*) noexcept {
  return field_table(Field{"form", &RuInn::form}, Field{"region", &RuInn::region});
}
constexpr std::string_view summary(const RuInn*) noexcept {
  return "details: the form (ten digits: organisation, twelve: person) and the region code";
}

struct JpCn {};
constexpr auto fields(const JpCn*) noexcept { return field_table(); }
constexpr std::string_view summary(const JpCn*) noexcept { return "a valid Corporate Number has no detail keys"; }

struct KrBrn {
  Code<3> tax_office;
  Code<2> business_type;
};
constexpr auto fields(const KrBrn*) noexcept {
  return field_table(Field{"tax_office", &KrBrn::tax_office}, Field{"business_type", &KrBrn::business_type});
}
constexpr std::string_view summary(const KrBrn*) noexcept {
  return "details: the tax office and business type codes (a format check: no check digit is tested)";
}

struct CnUscc {
  Code<1> authority;    // the registering authority
  Code<1> entity_type;  // the type of entity within it
  Code<6> region;       // the administrative division code
};
constexpr auto fields(const CnUscc*) noexcept {
  return field_table(Field{"authority", &CnUscc::authority}, Field{"entity_type", &CnUscc::entity_type},
                     Field{"region", &CnUscc::region});
}
constexpr std::string_view summary(const CnUscc*) noexcept {
  return "details: the registering authority, the entity type and the six-digit region code";
}

struct CnRic {
  Code<6> region;      // the administrative division code of the place of registration
  Code<8> birth_date;  // YYYYMMDD
  CnRicSex sex = CnRicSex::Male;
};
constexpr auto fields(const CnRic*) noexcept {
  return field_table(Field{"region", &CnRic::region}, Field{"birth_date", &CnRic::birth_date},
                     Field{"sex", &CnRic::sex});
}
constexpr std::string_view summary(const CnRic*) noexcept {
  return "details: the region code, the birth date as YYYYMMDD and the sex of the sequence number";
}

struct TwUbn {};
constexpr auto fields(const TwUbn*) noexcept { return field_table(); }
constexpr std::string_view summary(const TwUbn*) noexcept { return "a valid UBN has no detail keys"; }

struct SgUen {
  SgUenForm form = SgUenForm::Business;
  std::optional<Code<2>> entity_type;  // the third form's alone
};
constexpr auto fields(const SgUen*) noexcept {
  return field_table(Field{"form", &SgUen::form}, Field{"entity_type", &SgUen::entity_type});
}
constexpr std::string_view summary(const SgUen*) noexcept {
  return "``entity_type`` is ``None`` but for the form \"other\"";
}

struct DoRnc {
  DoTaxForm form = DoTaxForm::Rnc;
};
constexpr auto fields(const DoRnc*) noexcept { return field_table(Field{"form", &DoRnc::form}); }
constexpr std::string_view summary(const DoRnc*) noexcept {
  return "details: the form, \"rnc\" (nine digits) or \"cedula\" (eleven)";
}

// The six characters of the issuer and the two of its issue, * @ # included.
struct Cusip {
  Code<6> issuer;
  Code<2> issue;
};
constexpr auto fields(const Cusip*) noexcept {
  return field_table(Field{"issuer", &Cusip::issuer}, Field{"issue", &Cusip::issue});
}
constexpr std::string_view summary(const Cusip*) noexcept { return "details: the issuer and issue parts"; }

struct Sedol {
  SedolType sedol_type = SedolType::Numeric;  // all digits, or a letter first
};
constexpr auto fields(const Sedol*) noexcept { return field_table(Field{"sedol_type", &Sedol::sedol_type}); }
constexpr std::string_view summary(const Sedol*) noexcept { return "details: the older numeric or the newer form"; }

struct Figi {
  Code<2> prefix;
};
constexpr auto fields(const Figi*) noexcept { return field_table(Field{"prefix", &Figi::prefix}); }
constexpr std::string_view summary(const Figi*) noexcept { return "details: the two-letter prefix"; }

struct Imei {
  ImeiType imei_type = ImeiType::Imei;
  Code<8> tac;
  Code<6> serial;
  std::optional<Code<2>> software_version;  // an IMEISV's last two digits
};
constexpr auto fields(const Imei*) noexcept {
  return field_table(Field{"imei_type", &Imei::imei_type}, Field{"tac", &Imei::tac}, Field{"serial", &Imei::serial},
                     Field{"software_version", &Imei::software_version});
}
constexpr std::string_view summary(const Imei*) noexcept {
  return "``software_version`` is ``None`` but for an IMEISV";
}

struct Vin {
  Code<3> wmi;         // the world manufacturer identifier
  Code<1> model_year;  // the tenth character, as it stands
};
constexpr auto fields(const Vin*) noexcept {
  return field_table(Field{"wmi", &Vin::wmi}, Field{"model_year", &Vin::model_year});
}
constexpr std::string_view summary(const Vin*) noexcept { return "details: the WMI and the model-year character"; }

// A US routing number: its type and Federal Reserve district (1 to 12) by
// its first two digits; no district for the government's and traveler's cheques'.
struct UsAba {
  AbaType aba_type = AbaType::Primary;
  std::optional<std::uint8_t> district;
};
constexpr auto fields(const UsAba*) noexcept {
  return field_table(Field{"aba_type", &UsAba::aba_type}, Field{"district", &UsAba::district});
}
constexpr std::string_view summary(const UsAba*) noexcept {
  return "``district`` is ``None`` for the government (00) and traveler's cheques (80)";
}

// A strict VAT number: the lenient details and the suffix a Swiss (MWST,
// TVA, IVA, TPV) or Norwegian (MVA) number was given with, or None.
struct VatStrict {
  static constexpr std::size_t MAX_SUFFIX = 4;
  Vat vat;
  std::optional<ShortCode<MAX_SUFFIX>> suffix;
};
constexpr auto fields(const VatStrict*) noexcept {
  return field_table(Inlined{&VatStrict::vat}, Field{"suffix", &VatStrict::suffix});
}
constexpr std::string_view summary(const VatStrict*) noexcept {
  return "``country`` is GR for a number given with EL; ``suffix`` is the MWST, TVA, IVA, TPV or MVA a Swiss or "
         "Norwegian number was given with, or ``None``";
}

// The national numbers that carry no facts beyond their digits.
struct ChUid {};
constexpr auto fields(const ChUid*) noexcept { return field_table(); }
constexpr std::string_view summary(const ChUid*) noexcept { return "a valid UID has no detail keys"; }

struct NoOrgnr {};
constexpr auto fields(const NoOrgnr*) noexcept { return field_table(); }
constexpr std::string_view summary(const NoOrgnr*) noexcept { return "a valid organisation number has no detail keys"; }

struct AuAbn {};
constexpr auto fields(const AuAbn*) noexcept { return field_table(); }
constexpr std::string_view summary(const AuAbn*) noexcept { return "a valid ABN has no detail keys"; }

struct AuAcn {};
constexpr auto fields(const AuAcn*) noexcept { return field_table(); }
constexpr std::string_view summary(const AuAcn*) noexcept { return "a valid ACN has no detail keys"; }

struct AuTfn {};
constexpr auto fields(const AuTfn*) noexcept { return field_table(); }
constexpr std::string_view summary(const AuTfn*) noexcept { return "a valid TFN has no detail keys"; }

struct NzIrd {};
constexpr auto fields(const NzIrd*) noexcept { return field_table(); }
constexpr std::string_view summary(const NzIrd*) noexcept { return "a valid IRD number has no detail keys"; }

struct CaBn {
  BnForm form = BnForm::Bn9;
  std::optional<Code<2>> program;  // the program identifier of a program account
};
constexpr auto fields(const CaBn*) noexcept {
  return field_table(Field{"form", &CaBn::form}, Field{"program", &CaBn::program});
}
constexpr std::string_view summary(const CaBn*) noexcept { return "``program`` is ``None`` for the nine-digit form"; }

struct UsEin {};
constexpr auto fields(const UsEin*) noexcept { return field_table(); }
constexpr std::string_view summary(const UsEin*) noexcept { return "a valid EIN has no detail keys"; }

struct InGstin {
  Code<2> state;  // the state code of the registration
  Code<10> pan;   // the holder's PAN
};
constexpr auto fields(const InGstin*) noexcept {
  return field_table(Field{"state", &InGstin::state}, Field{"pan", &InGstin::pan});
}
constexpr std::string_view summary(const InGstin*) noexcept { return "details: the state code and the holder's PAN"; }

struct InPan {
  PanHolder holder_type = PanHolder::Individual;
};
constexpr auto fields(const InPan*) noexcept { return field_table(Field{"holder_type", &InPan::holder_type}); }
constexpr std::string_view summary(const InPan*) noexcept { return "details: the holder type of the fourth letter"; }

struct BrCnpj {
  Code<4> branch;  // the establishment: 0001 is the head office
};
constexpr auto fields(const BrCnpj*) noexcept { return field_table(Field{"branch", &BrCnpj::branch}); }
constexpr std::string_view summary(const BrCnpj*) noexcept { return "details: the branch, 0001 for the head office"; }

struct BrCpf {
  std::uint8_t fiscal_region = 0;  // 1 to 10, from the ninth digit (0 for the tenth)
};
constexpr auto fields(const BrCpf*) noexcept { return field_table(Field{"fiscal_region", &BrCpf::fiscal_region}); }
constexpr std::string_view summary(const BrCpf*) noexcept { return "details: the fiscal region of issue, 1 to 10"; }

struct MxRfc {
  RfcType rfc_type = RfcType::Person;
  Code<6> date;  // of birth or incorporation, YYMMDD
};
constexpr auto fields(const MxRfc*) noexcept {
  return field_table(Field{"rfc_type", &MxRfc::rfc_type}, Field{"date", &MxRfc::date});
}
constexpr std::string_view summary(const MxRfc*) noexcept {
  return "details: the holder type and the date of birth or incorporation (YYMMDD)";
}

// An address as the world writes it: its parts in the compact text
// (local@domain, Unicode) and the formatted one (local@A-labels, after the
// display name and its " <" where one was given).
struct EmailAddress {
  TextSlice local_part;
  TextSlice domain;
  TextSlice ascii_domain;
  std::optional<TextSlice> ascii_email;
  bool smtputf8 = false;
  std::optional<TextSlice> display_name;
};
constexpr auto fields(const EmailAddress*) noexcept {
  return field_table(Field{"local_part", &EmailAddress::local_part}, Field{"domain", &EmailAddress::domain},
                     Field{"ascii_domain", &EmailAddress::ascii_domain},
                     Field{"ascii_email", &EmailAddress::ascii_email}, Field{"smtputf8", &EmailAddress::smtputf8},
                     Field{"display_name", &EmailAddress::display_name});
}
constexpr std::string_view summary(const EmailAddress*) noexcept {
  return "``domain`` in Unicode, ``ascii_domain`` in A-labels; ``ascii_email`` is ``None`` when the local part needs "
         "SMTPUTF8, ``display_name`` unless one was given and allowed";
}

}  // namespace details

using ResultDetails =
    std::variant<details::NoDetails, details::Iban, details::Bic, details::CreditCard, details::Isbn, details::Issn,
                 details::Isin, details::Lei, details::Ean, details::Vat, details::Email, details::IbanStrict,
                 details::Gtin, details::Sscc, details::Ismn, details::Isni, details::Orcid, details::ArCuit,
                 details::ClRut, details::CoNit, details::TrVkn, details::TrTckimlik, details::RuInn, details::JpCn,
                 details::KrBrn, details::CnUscc, details::CnRic, details::TwUbn, details::SgUen, details::DoRnc,
                 details::Cusip, details::Sedol, details::Figi, details::Imei, details::Vin, details::UsAba,
                 details::VatStrict, details::ChUid, details::NoOrgnr, details::AuAbn, details::AuAcn, details::AuTfn,
                 details::NzIrd, details::CaBn, details::UsEin, details::InGstin, details::InPan, details::BrCnpj,
                 details::BrCpf, details::MxRfc, details::EmailAddress>;

// Details are fixed small fields, copied with every result; a text belongs
// in the result's compact or formatted form.
static_assert(sizeof(ResultDetails) <= 64);

}  // namespace norvalt::types

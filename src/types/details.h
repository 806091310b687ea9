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

// One field of a details struct: the key of the answers (dictionary, JSON
// line, Arrow column) and the member it is read from. Its type says how it
// is written: a Code or ShortCode as a str, an unsigned byte as an int, an
// enum as its name, a std::optional as None when empty.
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

}  // namespace details

using ResultDetails =
    std::variant<details::NoDetails, details::Iban, details::Bic, details::CreditCard, details::Isbn, details::Issn,
                 details::Isin, details::Lei, details::Ean, details::Vat, details::Email, details::IbanStrict,
                 details::VatStrict, details::ChUid, details::NoOrgnr, details::AuAbn, details::AuAcn, details::AuTfn,
                 details::NzIrd, details::CaBn, details::UsEin, details::InGstin, details::InPan, details::BrCnpj,
                 details::BrCpf, details::MxRfc>;

// Details are fixed small fields, copied with every result; a text belongs
// in the result's compact or formatted form.
static_assert(sizeof(ResultDetails) <= 64);

}  // namespace norvalt::types

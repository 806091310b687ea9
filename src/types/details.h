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

using ResultDetails = std::variant<details::NoDetails, details::Iban, details::Bic, details::CreditCard, details::Isbn,
                                   details::Issn, details::Isin, details::Lei, details::Ean, details::Vat,
                                   details::Email, details::IbanStrict, details::EmailAddress>;

// Details are fixed small fields, copied with every result; a text belongs
// in the result's compact or formatted form.
static_assert(sizeof(ResultDetails) <= 64);

}  // namespace norvalt::types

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
        .described("Payment card number (ISO/IEC 7812, Luhn)", "4111111111111111"),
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
    Kind{"vat", details<d::Vat>, vat::ERRORS, vat::is_valid, vat::validate, vat::strict::ERRORS, vat::strict::is_valid,
         vat::strict::validate}
        .described("EU and UK VAT identification number", "DE136695976"),
    Kind{"email", details<d::Email>, email::ERRORS, email::is_valid, email::validate}.described(
        "E-mail address (RFC 5321 ASCII forms)", "user@example.com"),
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

#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "types/fields.h"
#include "types/validation_result.h"
#include "validators/banking/bic.h"
#include "validators/banking/credit_card.h"
#include "validators/gs1/ean.h"
#include "validators/internet/email.h"
#include "validators/banking/iban.h"
#include "validators/banking/iban_strict.h"
#include "validators/publishing/isbn.h"
#include "validators/securities/isin.h"
#include "validators/publishing/issn.h"
#include "validators/securities/lei.h"
#include "validators/vat/strict.h"
#include "validators/vat/vat.h"

namespace norvalt::validators::kinds {

using Verdict = bool (*)(std::string_view) noexcept;
using Validate = types::ValidationResult (*)(std::string_view) noexcept;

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

  constexpr bool has_strict() const noexcept { return strict; }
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
    {"iban", details<d::Iban, d::IbanStrict>, iban::ERRORS, iban::is_valid, iban::validate, iban::strict::ERRORS,
     iban::strict::is_valid, iban::strict::validate},
    {"bic", details<d::Bic>, bic::ERRORS, bic::is_valid, bic::validate},
    {"credit_card", details<d::CreditCard>, credit_card::ERRORS, credit_card::is_valid, credit_card::validate},
    {"isbn", details<d::Isbn>, isbn::ERRORS, isbn::is_valid, isbn::validate},
    {"issn", details<d::Issn>, issn::ERRORS, issn::is_valid, issn::validate},
    {"isin", details<d::Isin>, isin::ERRORS, isin::is_valid, isin::validate},
    {"lei", details<d::Lei>, lei::ERRORS, lei::is_valid, lei::validate},
    {"ean", details<d::Ean>, ean::ERRORS, ean::is_valid, ean::validate},
    {"vat", details<d::Vat>, vat::ERRORS, vat::is_valid, vat::validate, vat::strict::ERRORS, vat::strict::is_valid,
     vat::strict::validate},
    {"email", details<d::Email>, email::ERRORS, email::is_valid, email::validate},
};

inline constexpr std::size_t KIND_COUNT = std::size(KINDS);

// The first ten kinds are norvalt._norvalt's, whose functions are a
// contract; the pair of every kind after them is norvalt._extra's.
inline constexpr std::size_t CONTRACT_KINDS = 10;
static_assert(CONTRACT_KINDS <= KIND_COUNT);

// The kind of exactly this name, or nullptr.
constexpr const Kind* find(std::string_view name) noexcept {
  for (const Kind& kind : KINDS)
    if (kind.name == name) return &kind;
  return nullptr;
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

}  // namespace norvalt::validators::kinds

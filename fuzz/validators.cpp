// Fuzz target: every identifier validator on any bytes. The first byte picks
// the validator (a fixed slot per kind, so seeds keep their meaning as kinds
// are added); the rest is the input.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "fuzz/harness.h"
#include "types/validation_result.h"
#include "validators/iban.h"
#if __has_include("validators/bic.h")
#include "validators/bic.h"
#define NORVALT_FUZZ_BIC 1
#endif
#if __has_include("validators/credit_card.h")
#include "validators/credit_card.h"
#define NORVALT_FUZZ_CREDIT_CARD 1
#endif
#if __has_include("validators/isbn.h")
#include "validators/isbn.h"
#define NORVALT_FUZZ_ISBN 1
#endif
#if __has_include("validators/issn.h")
#include "validators/issn.h"
#define NORVALT_FUZZ_ISSN 1
#endif
#if __has_include("validators/isin.h")
#include "validators/isin.h"
#define NORVALT_FUZZ_ISIN 1
#endif
#if __has_include("validators/lei.h")
#include "validators/lei.h"
#define NORVALT_FUZZ_LEI 1
#endif
#if __has_include("validators/ean.h")
#include "validators/ean.h"
#define NORVALT_FUZZ_EAN 1
#endif
#if __has_include("validators/vat/vat.h")
#include "validators/vat/vat.h"
#define NORVALT_FUZZ_VAT 1
#endif
#if __has_include("validators/email.h")
#include "validators/email.h"
#define NORVALT_FUZZ_EMAIL 1
#endif

namespace norvalt::fuzz {
namespace {

using types::InlineString;
using types::ValidationResult;
namespace details = types::details;

using Validate = ValidationResult (*)(std::string_view);

void check_text(const InlineString& text) {
  NORVALT_CHECK(text.size() <= InlineString::CAPACITY);
  NORVALT_CHECK(is_utf8(text.as_str()));
}

template <std::size_t N>
void check_code(const types::Code<N>& code) {
  NORVALT_CHECK(is_ascii_alnum(code.as_str()));
}

// What a valid result's details must hold, per alternative.
void check_details(const details::Iban& d) {
  check_code(d.country);
  check_code(d.check_digits);
}
void check_details(const details::Bic& d) {
  check_code(d.bank_code);
  check_code(d.country);
  check_code(d.location);
  if (d.branch) check_code(*d.branch);
}
void check_details(const details::CreditCard&) {}
void check_details(const details::Isbn& d) {
  if (d.isbn10) check_text(*d.isbn10);
  if (d.isbn13) check_text(*d.isbn13);
  NORVALT_CHECK(d.isbn10 || d.isbn13);
}
void check_details(const details::Issn&) {}
void check_details(const details::Isin& d) { check_code(d.country); }
void check_details(const details::Lei& d) { check_code(d.lou_prefix); }
void check_details(const details::Ean& d) { check_text(d.country_prefix); }
void check_details(const details::Vat& d) { check_code(d.country); }
void check_details(const details::Email&) {}

bool same(const ValidationResult& a, const ValidationResult& b) {
  return a.is_valid == b.is_valid && a.error == b.error && a.compact == b.compact &&
         a.formatted == b.formatted && a.details.index() == b.details.index();
}

// The invariants of one result; a valid one is validated again from its
// compact and its formatted text, which must give the same compact text.
template <Validate Run, typename Details>
void check(std::string_view input, bool again) {
  const ExactCopy copy(input);
  const ValidationResult result = Run(copy.view());
  NORVALT_CHECK(result.is_valid == !result.error.has_value());
  check_text(result.compact);
  check_text(result.formatted);
  NORVALT_CHECK(same(result, Run(copy.view())));  // nothing kept between calls
  if (!result.is_valid) {
    NORVALT_CHECK(result.compact.empty() && result.formatted.empty());
    NORVALT_CHECK(std::holds_alternative<details::NoDetails>(result.details));
    return;
  }
  NORVALT_CHECK(!result.compact.empty() && !result.formatted.empty());
  NORVALT_CHECK(std::holds_alternative<Details>(result.details));
  check_details(std::get<Details>(result.details));
  if (!again) return;
  for (const InlineString* form : {&result.compact, &result.formatted}) {
    const ExactCopy text(form->as_str());
    const ValidationResult second = Run(text.view());
    NORVALT_CHECK(second.is_valid);
    NORVALT_CHECK(second.compact == result.compact);
    check<Run, Details>(form->as_str(), false);
  }
}

using Check = void (*)(std::string_view, bool);

// One slot per kind in registration order; an empty slot is a kind not built yet.
constexpr Check KINDS[] = {
    &check<validators::iban::validate, details::Iban>,
#ifdef NORVALT_FUZZ_BIC
    &check<validators::bic::validate, details::Bic>,
#else
    nullptr,
#endif
#ifdef NORVALT_FUZZ_CREDIT_CARD
    &check<validators::credit_card::validate, details::CreditCard>,
#else
    nullptr,
#endif
#ifdef NORVALT_FUZZ_ISBN
    &check<validators::isbn::validate, details::Isbn>,
#else
    nullptr,
#endif
#ifdef NORVALT_FUZZ_ISSN
    &check<validators::issn::validate, details::Issn>,
#else
    nullptr,
#endif
#ifdef NORVALT_FUZZ_ISIN
    &check<validators::isin::validate, details::Isin>,
#else
    nullptr,
#endif
#ifdef NORVALT_FUZZ_LEI
    &check<validators::lei::validate, details::Lei>,
#else
    nullptr,
#endif
#ifdef NORVALT_FUZZ_EAN
    &check<validators::ean::validate, details::Ean>,
#else
    nullptr,
#endif
#ifdef NORVALT_FUZZ_VAT
    &check<validators::vat::validate, details::Vat>,
#else
    nullptr,
#endif
#ifdef NORVALT_FUZZ_EMAIL
    &check<validators::email::validate, details::Email>,
#else
    nullptr,
#endif
};

}  // namespace
}  // namespace norvalt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace norvalt::fuzz;
  Split input;
  if (!split(data, size, input)) return 0;
  const Check check = KINDS[input.selector % std::size(KINDS)];
  if (check != nullptr) check(input.argument, true);
  return 0;
}

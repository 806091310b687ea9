// Fuzz target: the check-digit algorithms and the check-digit helpers of the
// validators, and the e-mail verdict's passes, each on its own exact-size
// argument. The first byte picks the function (one slot each); the rest is
// the argument. Where a function asks for digits only, the bytes are
// mapped onto digits first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "algorithms/damm.h"
#include "algorithms/luhn.h"
#include "algorithms/mod97.h"
#include "algorithms/mod97_vector.h"
#include "algorithms/verhoeff.h"
#include "text/ascii.h"
#include "validators/gs1/ean_completion.h"
#include "validators/banking/iban_completion.h"
#include "validators/publishing/isbn_completion.h"
#include "validators/securities/isin_completion.h"
#include "validators/publishing/issn_completion.h"
#include "validators/securities/lei_completion.h"
#include "fuzz/harness.h"
#include "validators/banking/credit_card_internal.h"
#include "validators/gs1/ean.h"
#include "validators/banking/iban.h"
#include "validators/publishing/isbn.h"
#include "validators/publishing/isbn_internal.h"
#include "validators/securities/isin.h"
#include "validators/securities/isin_internal.h"
#include "validators/publishing/issn.h"
#include "validators/publishing/issn_internal.h"
#include "validators/securities/lei.h"
#include "validators/internet/email.h"
#include "validators/internet/email_internal.h"

namespace norvalt::fuzz {
namespace {

bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string as_digits(std::string_view text) {
  std::string digits(text);
  for (char& c : digits) c = static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
  return digits;
}

void luhn_validate(std::string_view input) {
  const ExactCopy copy(input);
  const bool valid = algorithms::luhn::validate_str(copy.view());
  if (input.empty()) NORVALT_CHECK(!valid);
  // The sums of eight digits a word against the sums by table, byte by byte.
  namespace luhn = algorithms::luhn;
  std::size_t plain = 0, doubled = 0;
  for (std::size_t i = input.size(); i-- > 0;) {
    const auto b = static_cast<unsigned char>(input[i]);
    const bool odd = (input.size() - 1 - i) % 2 == 1;
    plain += (odd ? luhn::detail::ADDENDS.doubled : luhn::detail::ADDENDS.plain)[b];
    doubled += (odd ? luhn::detail::ADDENDS.plain : luhn::detail::ADDENDS.doubled)[b];
  }
  NORVALT_CHECK(luhn::detail::total<false>(copy.view()) == plain);
  NORVALT_CHECK(luhn::detail::total<true>(copy.view()) == doubled);
}

void luhn_check_digit(std::string_view input) {
  const ExactCopy copy(input);
  const unsigned digit = algorithms::luhn::check_digit(copy.view());
  NORVALT_CHECK(digit <= 9);
  // Any 1 to 63 digits followed by their check digit pass the test.
  const std::string digits = as_digits(input.substr(0, 63));
  if (digits.empty()) return;
  const std::string completed = digits + static_cast<char>('0' + algorithms::luhn::check_digit(digits));
  const ExactCopy full(completed);
  NORVALT_CHECK(algorithms::luhn::validate_str(full.view()));
  NORVALT_CHECK(algorithms::luhn::sum(full.view()) % 10 == 0);
}

bool all_upper_alnum(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// The one-pass checks of the IBAN and LEI validators: nothing for a byte
// that is neither a digit nor an upper-case letter, else the plain
// remainders, with the first four characters moved to the end for an IBAN.
void mod97_vector(std::string_view input);

void mod97(std::string_view input) {
  mod97_vector(input);  // the vector pass too, wherever the text has its shape
  namespace mod97 = algorithms::mod97;
  const ExactCopy copy(input);
  const std::string_view text = copy.view();
  const std::optional<std::uint32_t> rotated = mod97::checked_rotated_remainder(text, 4);
  const std::optional<std::uint32_t> plain = mod97::checked_remainder(text);
  NORVALT_CHECK(rotated.has_value() == all_upper_alnum(input) && plain.has_value() == rotated.has_value());
  if (!rotated) return;
  const ExactCopy head(input.substr(0, 4));
  const ExactCopy tail(input.substr(head.view().size()));
  NORVALT_CHECK(*rotated == mod97::remainder(head.view(), mod97::remainder(tail.view())));
  NORVALT_CHECK(*plain == mod97::remainder(text));
  // The word-at-a-time folds against the plain steps, byte by byte.
  NORVALT_CHECK(*rotated == mod97::detail::fold(head.view(), mod97::detail::fold(tail.view(), 0)));
  NORVALT_CHECK(*plain == mod97::detail::fold(text, 0));
}

// The vector pass of the IBAN check against the scalar fold, on every text
// of its shape: two letters, then anything, 8 to 34 bytes in all; and the
// scalar fold against the one of mod97.h, which knows nothing of the check digits.
void mod97_vector(std::string_view input) {
  namespace vector = algorithms::mod97::vector;
  const ExactCopy copy(input);
  const std::string_view text = copy.view();
  if (text.size() < vector::MIN_LENGTH || text.size() > vector::MAX_LENGTH) return;
  if (!text::is_upper(text[0]) || !text::is_upper(text[1])) return;
  const std::uint32_t scalar = vector::iban_sum_scalar(text);
  // A vector pass leaves its sum unreduced: the same remainder, or NOT_ALNUM alike.
  const auto same = [&](std::uint32_t sum) {
    return scalar == vector::NOT_ALNUM ? sum == scalar : sum < (1u << 30) && sum % 97 == scalar;
  };
  NORVALT_CHECK(same(vector::iban_sum(text)));
  for (const vector::Pass pass : vector::PASSES) NORVALT_CHECK(same(vector::iban_sum_by(pass, text)));
  const std::optional<std::uint32_t> rotated = algorithms::mod97::checked_rotated_remainder(text, 4);
  if (!text::is_digit(text[2]) || !text::is_digit(text[3]) || !rotated)
    NORVALT_CHECK(scalar == vector::NOT_ALNUM);
  else
    NORVALT_CHECK(scalar == *rotated);
}

// The IBAN verdict, which answers a compact input in one pass of its own,
// against the full way: the compaction, then every test in order.
void iban_quick(std::string_view input) {
  namespace iban = validators::iban;
  const ExactCopy copy(input);
  const text::Compacted compacted = iban::COMPACT(copy.view());
  const bool expected = !input.empty() && !compacted.error && !iban::test(compacted.text.as_str());
  NORVALT_CHECK(iban::is_valid(copy.view()) == expected);
  const types::ValidationResult result = iban::validate(copy.view());
  NORVALT_CHECK(result.is_valid == expected);
  if (expected) NORVALT_CHECK(result.compact == compacted.text);
}

// The e-mail verdict's ways against the tests in order, which give the code:
// the one pass, the masks by each vector pass and by the scalar one, and the
// code each finds.
void email_passes(std::string_view input) {
  namespace email = validators::email;
  const ExactCopy copy(input);
  const std::string_view text = copy.view();
  const std::optional<types::ErrorKind> error = email::test(text);
  const std::size_t start = email::one_pass(text);
  NORVALT_CHECK((start == 0) == error.has_value());
  if (start != 0) NORVALT_CHECK(start == text.find('@') + 1);
  // A valid address's texts: itself, and itself with the domain in lower case.
  std::string formatted(text);
  for (std::size_t i = start; start != 0 && i < formatted.size(); ++i)
    formatted[i] = static_cast<char>(text::to_lower(static_cast<unsigned char>(formatted[i])));
  for (const email::Pass pass : email::PASSES) {
    NORVALT_CHECK(email::masks_pass(text, pass) == start);
    NORVALT_CHECK(email::masks_code(text, pass) == error);
    const types::ValidationResult result = email::validate_by(pass, text);
    NORVALT_CHECK(result.error == error);
    if (start != 0) NORVALT_CHECK(result.compact.as_str() == text && result.formatted.as_str() == formatted);
  }
  NORVALT_CHECK(email::is_valid(text) == (start != 0));
  NORVALT_CHECK(email::validate(text).error == error);
}

void mod97_remainder(std::string_view input) {
  const ExactCopy copy(input);
  const std::uint32_t whole = algorithms::mod97::remainder(copy.view());
  NORVALT_CHECK(whole < 97);
  NORVALT_CHECK(whole == algorithms::mod97::detail::fold(copy.view(), 0));  // the sums agree with the plain steps
  // Continuing from the remainder of a prefix is one pass over the whole text.
  const std::size_t cut = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % (input.size() + 1);
  const ExactCopy head(input.substr(0, cut));
  const ExactCopy tail(input.substr(cut));
  NORVALT_CHECK(algorithms::mod97::remainder(tail.view(), algorithms::mod97::remainder(head.view())) == whole);
}

void verhoeff(std::string_view input) {
  const ExactCopy copy(input);
  const bool valid = algorithms::verhoeff::validate_str(copy.view());
  if (input.empty() || !all_digits(input)) NORVALT_CHECK(!valid);
}

void damm(std::string_view input) {
  const ExactCopy copy(input);
  const bool valid = algorithms::damm::validate_str(copy.view());
  if (input.empty() || !all_digits(input)) NORVALT_CHECK(!valid);
}

void isin_luhn(std::string_view input) {
  if (input.size() > 12) return;  // expands to at most 24 digits by contract
  const ExactCopy copy(input);
  const bool valid = validators::isin::isin_luhn_valid(copy.view());
  if (input.empty()) NORVALT_CHECK(!valid);
  // The validator's own sum (no expansion written out) agrees with the
  // reference on every text, from either place.
  const std::optional<unsigned> sum = validators::isin::expanded_luhn_sum(copy.view(), 0);
  if (!sum) NORVALT_CHECK(!valid);
  if (sum && !input.empty()) NORVALT_CHECK((*sum % 10 == 0) == valid);
}

void isbn10(std::string_view input) {
  const ExactCopy copy(input);
  if (validators::isbn::is_valid_isbn10(copy.view())) NORVALT_CHECK(input.size() == 10);
}
void isbn13(std::string_view input) {
  const ExactCopy copy(input);
  if (validators::isbn::is_valid_isbn13(copy.view())) {
    NORVALT_CHECK(input.size() == 13 && all_digits(input));
    NORVALT_CHECK(input.substr(0, 3) == "978" || input.substr(0, 3) == "979");
  }
}

void issn(std::string_view input) {
  const ExactCopy copy(input);
  if (validators::issn::issn_checksum_valid(copy.view())) NORVALT_CHECK(input.size() == 8);
}

void brand(std::string_view input) {
  const ExactCopy copy(as_digits(input));
  const types::CardBrand found = validators::credit_card::detect_brand(copy.view());
  NORVALT_CHECK(found <= types::CardBrand::Unknown);
  NORVALT_CHECK(found == validators::credit_card::detect_brand_in_order(copy.view()));
  if (input.empty()) NORVALT_CHECK(found == types::CardBrand::Unknown);
}

void format(std::string_view input) {
  if (input.empty()) return;
  const auto brand = static_cast<types::CardBrand>(static_cast<unsigned char>(input[0]) %
                                                   (static_cast<unsigned>(types::CardBrand::Unknown) + 1));
  const std::string digits = as_digits(input.substr(1));
  const ExactCopy copy(digits);
  const types::InlineString out = validators::credit_card::format_card(copy.view(), brand);
  const std::string_view text = out.as_str();
  NORVALT_CHECK(text.size() <= types::InlineString::CAPACITY);
  if (text.empty()) {
    NORVALT_CHECK(digits.empty());
    return;
  }
  NORVALT_CHECK(text.front() != ' ');
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      NORVALT_CHECK(i + 1 < text.size() && text[i + 1] != ' ');
      continue;
    }
    kept += text[i];
  }
  // Nothing but the digits in order, cut short only at the capacity.
  NORVALT_CHECK(std::string_view(digits).substr(0, kept.size()) == kept);
  if (kept.size() < digits.size()) NORVALT_CHECK(text.size() >= types::InlineString::CAPACITY - 1);
}

// Every completion of the whole input: an answer appended to the input
// validates; an IBAN made of the input cut in two validates, as do the ISBN
// forms of the input; a generated digit appended to digits passes.
void completions(std::string_view input) {
  const ExactCopy copy(input);
  const std::string_view text = copy.view();
  const auto appended = [&](auto complete, auto is_valid) {
    if (const auto answer = complete(text)) NORVALT_CHECK(is_valid(std::string(text) + std::string(answer->as_str())));
  };
  appended(completion::isbn::check_digit, validators::isbn::is_valid);
  appended(completion::issn::check_digit, validators::issn::is_valid);
  appended(completion::ean::check_digit, validators::ean::is_valid);
  appended(completion::isin::check_digit, validators::isin::is_valid);
  appended(completion::lei::check_digits, validators::lei::is_valid);
  if (const auto check = completion::iban::check_digits(text)) NORVALT_CHECK(check->as_str().size() == 2);
  const std::size_t cut = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % (text.size() + 1);
  if (const auto iban = completion::iban::make(text.substr(0, cut), text.substr(cut))) {
    NORVALT_CHECK(validators::iban::is_valid(iban->as_str()));
    NORVALT_CHECK(completion::iban::check_digits(iban->as_str())->as_str() == iban->as_str().substr(2, 2));
  }
  for (const auto convert : {completion::isbn::to_isbn13, completion::isbn::to_isbn10})
    if (const auto form = convert(text))
      NORVALT_CHECK(validators::isbn::is_valid(text) && validators::isbn::is_valid(form->as_str()));
  const auto generated = [&](auto generate, auto validate) {
    const auto digit = generate(text);
    NORVALT_CHECK(digit.has_value() == all_digits(text));
    if (digit) NORVALT_CHECK(*digit <= 9 && validate(std::string(text) + static_cast<char>('0' + *digit)));
  };
  generated(algorithms::verhoeff::check_digit, algorithms::verhoeff::validate_str);
  generated(algorithms::damm::check_digit, algorithms::damm::validate_str);
}

using Check = void (*)(std::string_view);

// Each check and the name its seeds give.
constexpr std::string_view NAMES[] = {
    "luhn_validate", "luhn_check_digit", "mod97",        "verhoeff",     "damm",        "isin_luhn",
    "isbn10",        "isbn13",           "issn",         "detect_brand", "format_card", "mod97_remainder",
    "completions",   "iban_quick",       "mod97_vector", "email_passes",
};
constexpr Check FUNCTIONS[] = {
    &luhn_validate, &luhn_check_digit, &mod97,        &verhoeff,     &damm,   &isin_luhn,
    &isbn10,        &isbn13,           &issn,         &brand,        &format, &mod97_remainder,
    &completions,   &iban_quick,       &mod97_vector, &email_passes,
};

}  // namespace
}  // namespace norvalt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return norvalt::fuzz::dispatch(norvalt::fuzz::NAMES, norvalt::fuzz::FUNCTIONS, data, size);
}

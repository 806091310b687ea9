#include "validators/national/do/rnc.h"

#include <cstddef>
#include <optional>

#include "algorithms/luhn.h"
#include "text/ascii.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::do_::rnc {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The caller guarantees eight digits.
char rnc_check_digit(std::string_view body) noexcept {
  constexpr unsigned WEIGHTS[] = {7, 9, 8, 6, 5, 4, 3, 2};
  unsigned sum = 0;
  for (std::size_t i = 0; i < RNC_LENGTH - 1; ++i)
    sum += WEIGHTS[i] * text::digit_value(static_cast<unsigned char>(body[i]));
  return static_cast<char>('0' + (10 - sum % 11) % 9 + 1);
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != RNC_LENGTH && n != CEDULA_LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  const bool valid = n == RNC_LENGTH ? rnc_check_digit(compact) == compact.back() : algorithms::luhn::is_valid(compact);
  if (!valid) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::DoRnc details;
  const bool rnc = compact.size() == RNC_LENGTH;
  details.form = rnc ? types::DoTaxForm::Rnc : types::DoTaxForm::Cedula;
  return ValidationResult::valid(
      compact_text, rnc ? text::group(compact, '-', {1, 2, 5, 1}) : text::group(compact, '-', {3, 7, 1}), details);
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (!text::all_digits(body)) return std::nullopt;
  if (body.size() == RNC_LENGTH - 1) return completion::answer::character(rnc_check_digit(body));
  if (body.size() != CEDULA_LENGTH - 1) return std::nullopt;
  return completion::answer::character(static_cast<char>('0' + algorithms::luhn::check_digit(body)));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::do_::rnc

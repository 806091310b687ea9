#include "validators/national/ru/inn.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "validators/pipeline.h"

namespace norvalt::validators::ru::inn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The weights of the last check digit of either form end the longest list:
// the check digit over n digits takes the last n of them.
constexpr unsigned WEIGHTS[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};

// The check digit over the first n digits (9, 10 or 11; the caller
// guarantees digits there).
char check_digit(std::string_view digits, std::size_t n) noexcept {
  const unsigned* weights = WEIGHTS + (std::size(WEIGHTS) - n);
  unsigned sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += weights[i] * text::digit_value(static_cast<unsigned char>(digits[i]));
  return static_cast<char>('0' + sum % 11 % 10);
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != ENTITY_LENGTH && n != PERSON_LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (n == ENTITY_LENGTH) {
    if (check_digit(compact, 9) != compact[9]) return ErrorKind::InvalidChecksum;
  } else if (check_digit(compact, 10) != compact[10] || check_digit(compact, 11) != compact[11]) {
    return ErrorKind::InvalidChecksum;
  }
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::RuInn details;
  details.form = compact.size() == ENTITY_LENGTH ? types::RuInnForm::Organisation : types::RuInnForm::Person;
  details.region = decltype(details.region)::from(compact);
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (!text::all_digits(body)) return std::nullopt;
  if (body.size() == ENTITY_LENGTH - 1) return completion::answer::character(check_digit(body, 9));
  if (body.size() != PERSON_LENGTH - 2) return std::nullopt;
  const char first = check_digit(body, 10);
  // the second check digit weighs the first one too
  char digits[PERSON_LENGTH];
  for (std::size_t i = 0; i < 10; ++i) digits[i] = body[i];
  digits[10] = first;
  const char both[2] = {first, check_digit(std::string_view(digits, 11), 11)};
  return completion::answer::text(std::string_view(both, 2));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::ru::inn

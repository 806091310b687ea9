#include "validators/national/cn/ric.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "validators/pipeline.h"

namespace norvalt::validators::cn::ric {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

unsigned number(std::string_view digits) noexcept {
  unsigned value = 0;
  for (const char c : digits) value = value * 10 + text::digit_value(static_cast<unsigned char>(c));
  return value;
}

// The provinces, autonomous regions, municipalities and special regions of
// the administrative division codes (GB/T 2260), by their first two digits.
bool is_province(unsigned code) noexcept {
  switch (code / 10) {
    case 1: return code >= 11 && code <= 15;
    case 2: return code >= 21 && code <= 23;
    case 3: return code >= 31 && code <= 37;
    case 4: return code >= 41 && code <= 46;
    case 5: return code >= 50 && code <= 54;
    case 6: return code >= 61 && code <= 65;
    case 7: return code == 71;
    case 8: return code >= 81 && code <= 83;
    default: return false;
  }
}

// A date of the Gregorian calendar from 1800 on, as YYYYMMDD.
bool is_birth_date(std::string_view date) noexcept {
  const unsigned year = number(date.substr(0, 4)), month = number(date.substr(4, 2)), day = number(date.substr(6, 2));
  if (year < 1800 || month < 1 || month > 12 || day < 1) return false;
  constexpr unsigned DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= DAYS[month - 1] + (month == 2 && leap ? 1u : 0u);
}

// The caller guarantees seventeen digits: weights 2^(17-i) modulo 11.
char check_character(std::string_view body) noexcept {
  constexpr unsigned WEIGHTS[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  unsigned sum = 0;
  for (std::size_t i = 0; i < LENGTH - 1; ++i)
    sum += WEIGHTS[i] * text::digit_value(static_cast<unsigned char>(body[i]));
  const unsigned check = (12 - sum % 11) % 11;
  return check == 10 ? 'X' : static_cast<char>('0' + check);
}

// The tests of the seventeen digits before the check character.
std::optional<ErrorKind> test_body(std::string_view body) noexcept {
  if (!text::all_digits(body)) return ErrorKind::InvalidCharset;
  if (!is_province(number(body.substr(0, 2)))) return ErrorKind::InvalidPrefix;
  if (!is_birth_date(body.substr(6, 8))) return ErrorKind::InvalidStructure;
  return std::nullopt;
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  const auto last = static_cast<unsigned char>(compact.back());
  if (!text::is_digit(last) && last != 'X') return ErrorKind::InvalidCharset;
  if (const std::optional<ErrorKind> error = test_body(compact.substr(0, LENGTH - 1))) return error;
  if (check_character(compact) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::CnRic details;
  details.region = decltype(details.region)::from(compact);
  details.birth_date = decltype(details.birth_date)::from(compact.substr(6));
  details.sex = text::digit_value(static_cast<unsigned char>(compact[16])) % 2 == 1 ? types::CnRicSex::Male
                                                                                    : types::CnRicSex::Female;
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (body.size() != LENGTH - 1 || test_body(body)) return std::nullopt;
  return completion::answer::character(check_character(body));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::cn::ric

#include "validators/isbn.h"


#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"

namespace norvalt::validators::isbn {
namespace {

using types::ErrorKind;
using types::InlineString;
using types::ValidationResult;

// Anything but a digit, X or a separator ends compaction with a length
// error, so text such as "ISBN 0306406152" is refused before any check.
constexpr text::Compactor COMPACT{{.drop = text::SEPARATORS,
                                   .fold = text::Fold::UpperX,
                                   .keep = text::Keep::DigitsAndX,
                                   .refused = ErrorKind::InvalidLength,
                                   .overflow = ErrorKind::InvalidLength}};

constexpr bool has_978_or_979(std::string_view text) noexcept {
  return text.starts_with("978") || text.starts_with("979");
}

// 10*d1 + 9*d2 + ... + 2*d9 over the first nine digits.
constexpr unsigned isbn10_weighted_sum(std::string_view nine) noexcept {
  unsigned sum = 0;
  for (unsigned i = 0; i < 9; ++i) {
    sum += (10 - i) * text::digit_value(static_cast<unsigned char>(nine[i]));
  }
  return sum;
}

// The check character that completes nine digits to an ISBN-10.
constexpr char isbn10_check(std::string_view nine) noexcept {
  const unsigned r = isbn10_weighted_sum(nine) % 11;
  if (r == 0) return '0';
  if (r == 1) return 'X';
  return static_cast<char>('0' + (11 - r));
}

// Weights 1, 3, 1, ... from the left, over as many digits as given.
constexpr unsigned ean_weighted_sum(std::string_view digits) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    sum += (i % 2 == 0 ? 1 : 3) * text::digit_value(static_cast<unsigned char>(digits[i]));
  }
  return sum;
}

// 978, the nine leading digits of the ISBN-10, and a fresh check digit: the
// ISBN-10's own check character plays no part.
constexpr InlineString to_isbn13(std::string_view isbn10) noexcept {
  InlineString out;
  out.append("978");
  out.append(isbn10.substr(0, 9));
  const unsigned r = ean_weighted_sum(out.as_str()) % 10;
  out.push(static_cast<char>('0' + (r == 0 ? 0 : 10 - r)));
  return out;
}

// Digits 4 to 12 of a 978 ISBN-13 and their ISBN-10 check character.
constexpr InlineString to_isbn10(std::string_view isbn13) noexcept {
  InlineString out;
  const std::string_view nine = isbn13.substr(3, 9);
  out.append(nine);
  out.push(isbn10_check(nine));
  return out;
}

static_assert(to_isbn13("0306406152").as_str() == "9780306406157");
static_assert(to_isbn10("9780804429573").as_str() == "080442957X");

}  // namespace

bool is_valid_isbn10(std::string_view text) noexcept {
  if (text.size() != 10 || !text::all_digits(text.substr(0, 9))) return false;
  const auto last = static_cast<unsigned char>(text[9]);
  unsigned check = 0;
  if (last == 'X') check = 10;
  else if (text::is_digit(last)) check = text::digit_value(last);
  else return false;
  return (isbn10_weighted_sum(text) + check) % 11 == 0;
}

bool is_valid_isbn13(std::string_view text) noexcept {
  if (text.size() != 13 || !text::all_digits(text) || !has_978_or_979(text)) return false;
  return ean_weighted_sum(text) % 10 == 0;
}

bool is_valid(std::string_view input) noexcept {
  if (input.empty()) return false;
  const text::Scratch compacted = COMPACT.scratch(input);
  if (compacted.error) return false;
  const std::string_view compact = compacted.text();
  return compact.size() == 10   ? is_valid_isbn10(compact)
         : compact.size() == 13 ? is_valid_isbn13(compact)
                                : false;
}

ValidationResult validate(std::string_view input) noexcept {
  if (input.empty()) return ValidationResult::invalid(ErrorKind::InvalidLength);
  const text::Compacted compacted = COMPACT(input);
  if (compacted.error) return ValidationResult::invalid(*compacted.error);
  const std::string_view compact = compacted.text.as_str();

  if (compact.size() == 10) {
    if (!is_valid_isbn10(compact)) {
      // Only the check character may be an X.
      if (!text::all_digits(compact.substr(0, 9))) return ValidationResult::invalid(ErrorKind::InvalidCharset);
      return ValidationResult::invalid(ErrorKind::InvalidChecksum);
    }
    return ValidationResult::valid(compacted.text, text::group(compact, '-', {1, 3, 5, 1}),
                                   types::details::Isbn{.isbn_type = types::IsbnType::Isbn10,
                                                        .isbn10 = compacted.text,
                                                        .isbn13 = to_isbn13(compact)});
  }

  if (compact.size() == 13) {
    if (!is_valid_isbn13(compact)) {
      if (!text::all_digits(compact)) return ValidationResult::invalid(ErrorKind::InvalidCharset);
      // Other EAN-13 numbers are not books, whatever their check digit says.
      if (!has_978_or_979(compact)) return ValidationResult::invalid(ErrorKind::InvalidPrefix);
      return ValidationResult::invalid(ErrorKind::InvalidChecksum);
    }
    types::details::Isbn details;
    details.isbn_type = types::IsbnType::Isbn13;
    // 979 numbers have no ISBN-10 form.
    if (compact.starts_with("978")) details.isbn10 = to_isbn10(compact);
    details.isbn13 = compacted.text;
    return ValidationResult::valid(compacted.text, text::group(compact, '-', {3, 1, 3, 5, 1}),
                                   details);
  }

  return ValidationResult::invalid(ErrorKind::InvalidLength);
}

}  // namespace norvalt::validators::isbn

#include "validators/publishing/isbn.h"

#include <optional>

#include "algorithms/gs1.h"
#include "algorithms/mod11.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/publishing/isbn_internal.h"
#include "validators/pipeline.h"

namespace norvalt::validators::isbn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  if (compact.size() == 10) {
    return ValidationResult::valid(compact_text, text::group(compact, '-', {1, 3, 5, 1}),
                                   types::details::Isbn{.isbn_type = types::IsbnType::Isbn10,
                                                        .isbn10 = types::Code<10>::from(compact),
                                                        .isbn13 = to_isbn13(compact)});
  }
  // 979 numbers have no ISBN-10 form.
  std::optional<types::Code<10>> isbn10;
  if (compact.starts_with("978")) isbn10 = to_isbn10(compact);
  return ValidationResult::valid(
      compact_text, text::group(compact, '-', {3, 1, 3, 5, 1}),
      types::details::Isbn{
          .isbn_type = types::IsbnType::Isbn13, .isbn10 = isbn10, .isbn13 = types::Code<13>::from(compact)});
}

}  // namespace

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() == 10) {
    // Only the check character may be an X.
    if (!text::all_digits(compact.substr(0, 9))) return ErrorKind::InvalidCharset;
    if (!algorithms::mod11::is_valid(compact)) return ErrorKind::InvalidChecksum;
    return std::nullopt;
  }
  if (compact.size() == 13) {
    if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
    // Other EAN-13 numbers are not books, whatever their check digit says.
    if (!has_978_or_979(compact)) return ErrorKind::InvalidPrefix;
    if (!algorithms::gs1::is_valid(compact)) return ErrorKind::InvalidChecksum;
    return std::nullopt;
  }
  return ErrorKind::InvalidLength;
}

bool is_valid_isbn10(std::string_view text) noexcept { return text.size() == 10 && !test(text); }

bool is_valid_isbn13(std::string_view text) noexcept { return text.size() == 13 && !test(text); }

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::isbn

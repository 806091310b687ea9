#include "validators/gs1/ean.h"

#include <cstddef>
#include <optional>

#include "algorithms/gs1.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::ean {
namespace {

using types::ErrorKind;
using types::ValidationResult;

// Every byte but a separator is kept as it is; the length is judged before
// the characters, so stray bytes usually end as a length error.
constexpr text::Compactor COMPACT{text::NUMBER_RULE};

// The tests of a compact EAN, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != 8 && n != 13) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (!algorithms::gs1::is_valid(compact)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  const std::size_t n = compact.size();
  types::details::Ean details;
  details.ean_type = n == 13 ? types::EanType::Ean13 : types::EanType::Ean8;
  if (n == 13) details.country_prefix = decltype(details.country_prefix)::from(compact.substr(0, details.PREFIX));
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::ean

#include "validators/securities/sedol.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::sedol {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

// The tests of a compact SEDOL, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  const std::optional<char> check = check_digit(compact);
  if (!check || !text::is_digit(compact[LENGTH - 1])) return ErrorKind::InvalidCharset;
  // The older numbers are all digits; the newer start with a letter.
  if (text::is_digit(compact[0]) && !text::all_digits(compact)) return ErrorKind::InvalidStructure;
  if (*check != compact[LENGTH - 1]) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::Sedol details;
  details.sedol_type = text::is_digit(compact[0]) ? types::SedolType::Numeric : types::SedolType::Alphanumeric;
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::sedol

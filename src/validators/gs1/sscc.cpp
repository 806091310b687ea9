#include "validators/gs1/sscc.h"

#include <optional>

#include "algorithms/gs1.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "types/details.h"
#include "validators/gs1/prefixes.h"
#include "validators/pipeline.h"

namespace norvalt::validators::sscc {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The tests of a compact SSCC, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (!algorithms::gs1::is_valid(compact)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::Sscc details;
  details.extension_digit = types::Code<1>::from(compact);
  // The GS1 company prefix follows the extension digit.
  details.prefix = gs1::prefixes::of(compact.substr(1, 3));
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::sscc

#include "validators/publishing/issn.h"

#include <optional>

#include "algorithms/mod11.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/publishing/issn_internal.h"
#include "validators/pipeline.h"

namespace norvalt::validators::issn {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

constexpr std::size_t LENGTH = 8;

// The tests of a compact ISSN, in order: the first one it fails, or none.
// Inline, into the verdict: the call was a fifth of it.
inline std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  // Only the check character may be an X.
  if (!text::all_digits(compact.substr(0, LENGTH - 1))) return ErrorKind::InvalidCharset;
  if (!algorithms::mod11::is_valid(compact)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, text::group(compact_text.as_str(), '-', {4}), types::details::Issn{});
}

}  // namespace

bool issn_checksum_valid(std::string_view text) noexcept { return !test(text); }

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::issn

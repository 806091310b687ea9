#include "validators/parties/isni.h"

#include <optional>

#include "algorithms/mod11_2.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "types/details.h"
#include "validators/pipeline.h"

namespace norvalt::validators::isni {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, text::group(compact_text.as_str(), ' ', {4}), types::details::Isni{});
}

}  // namespace

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  // Only the check character may be an X.
  if (!text::all_digits(compact.substr(0, LENGTH - 1)) ||
      !(text::is_digit(static_cast<unsigned char>(compact.back())) || compact.back() == 'X'))
    return ErrorKind::InvalidCharset;
  if (!algorithms::mod11_2::is_valid(compact)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::isni

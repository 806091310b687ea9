#include "validators/devices/imei.h"

#include <cstddef>
#include <optional>

#include "algorithms/luhn.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/grouping.h"
#include "validators/pipeline.h"

namespace norvalt::validators::imei {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

// The tests of a compact IMEI, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n < TAC + SERIAL || n > TAC + SERIAL + 2) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  // Only the fifteen-digit form carries a check digit.
  if (n == TAC + SERIAL + 1 && !algorithms::luhn::is_valid(compact)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::Imei details;
  details.imei_type = compact.size() == TAC + SERIAL       ? types::ImeiType::ImeiWithoutCheck
                      : compact.size() == TAC + SERIAL + 1 ? types::ImeiType::Imei
                                                           : types::ImeiType::Imeisv;
  details.tac = decltype(details.tac)::from(compact);
  details.serial = decltype(details.serial)::from(compact.substr(TAC));
  if (details.imei_type == types::ImeiType::Imeisv)
    details.software_version = types::Code<2>::from(compact.substr(TAC + SERIAL));
  return ValidationResult::valid(compact_text, text::group(compact, '-', {2, 6, 6, 2}), details);
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::imei

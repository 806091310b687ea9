#include "validators/vehicles/vin_strict.h"

#include <optional>

#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::vin::strict {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

// The lenient tests, then the check character.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (const std::optional<ErrorKind> error = vin::test(compact)) return error;
  if (check_character(compact) != compact[CHECK]) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept {
  return pipeline::result<COMPACT, test, vin::build>(input);
}

}  // namespace norvalt::validators::vin::strict

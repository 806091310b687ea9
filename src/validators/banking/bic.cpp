#include "validators/banking/bic.h"

#include <cstddef>
#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"

namespace norvalt::validators::bic {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

constexpr std::size_t SHORT_LENGTH = 8;
constexpr std::size_t LONG_LENGTH = 11;

// The tests of a compact BIC, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != SHORT_LENGTH && n != LONG_LENGTH) return ErrorKind::InvalidLength;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!text::is_upper(compact[i])) return ErrorKind::InvalidCharset;
  }
  if (!text::is_upper(compact[4]) || !text::is_upper(compact[5])) return ErrorKind::InvalidCountry;
  // Location and branch alike: letters or digits.
  for (std::size_t i = 6; i < n; ++i) {
    if (!text::is_upper_alnum(compact[i])) return ErrorKind::InvalidCharset;
  }
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  std::optional<types::Code<3>> branch;
  if (compact.size() == LONG_LENGTH) branch = types::Code<3>::from(compact.substr(8));
  return ValidationResult::valid(compact_text, compact_text,
                                 types::details::Bic{.bank_code = types::Code<4>::from(compact),
                                                     .country = types::Code<2>::from(compact.substr(4)),
                                                     .location = types::Code<2>::from(compact.substr(6)),
                                                     .branch = branch});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::bic

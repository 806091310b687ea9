#include "validators/vat/strict.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/letter_pairs.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"
#include "validators/vat/national.h"
#include "validators/vat/strict/rules.h"

namespace norvalt::validators::vat::strict {
namespace {

using types::ErrorKind;
using types::ValidationResult;

// The compaction of vat::validate, so both read the same compact text.
constexpr text::Compactor COMPACT{text::CODE_RULE};

// Every prefix of the list, those of vat::validate and those the strict
// rules alone know.
constexpr auto BY_PAIR = data::letter_pairs::make_index(PREFIXES, &Prefix::prefix);

// The prefix of two upper-case letters, or nullptr.
const Prefix* find_prefix(std::string_view compact) noexcept {
  return data::letter_pairs::find(PREFIXES, BY_PAIR, compact.substr(0, 2));
}

// The tests of a compact number, in the order of vat::validate: the first it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() < 4) return ErrorKind::InvalidLength;
  if (!text::is_upper(static_cast<unsigned char>(compact[0])) ||
      !text::is_upper(static_cast<unsigned char>(compact[1])))
    return ErrorKind::InvalidCountry;
  const Prefix* prefix = find_prefix(compact);
  if (prefix == nullptr) return ErrorKind::UnsupportedCountry;
  switch (prefix->strict_rule(compact.substr(2))) {
    case Outcome::Valid: return std::nullopt;
    case Outcome::BadShape: return ErrorKind::InvalidStructure;
    case Outcome::BadCheck: return ErrorKind::InvalidChecksum;
  }
  return ErrorKind::InvalidStructure;
}

// The letters after the national number of the countries that write one:
// CHE and nine digits, NO and nine digits.
std::optional<types::ShortCode<types::details::VatStrict::MAX_SUFFIX>> suffix(std::string_view compact) noexcept {
  const std::size_t end = compact[0] == 'C' && compact[1] == 'H' ? 12 : compact[0] == 'N' && compact[1] == 'O' ? 11 : 0;
  if (end == 0 || compact.size() <= end) return std::nullopt;
  return types::ShortCode<types::details::VatStrict::MAX_SUFFIX>::from(compact.substr(end));
}

ValidationResult build(const types::InlineString& compact) noexcept {
  const Prefix* prefix = find_prefix(compact.as_str());
  return ValidationResult::valid(compact, compact,
                                 types::details::VatStrict{.vat = {.country = types::Code<2>::from(prefix->country)},
                                                           .suffix = suffix(compact.as_str())});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::vat::strict

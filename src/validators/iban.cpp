#include "validators/iban.h"

#include <cstdint>
#include <optional>

#include "algorithms/mod97.h"
#include "data/static_map.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/pipeline.h"
#include "text/grouping.h"

namespace norvalt::validators::iban {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

// Total IBAN length per country.
constexpr auto IBAN_LENGTHS = data::make_static_map<std::uint8_t>({
    {"NO", 15},
    {"BE", 16},
    {"DK", 18}, {"FI", 18}, {"FO", 18}, {"GL", 18}, {"NL", 18}, {"SD", 18},
    {"MK", 19}, {"SI", 19},
    {"AT", 20}, {"BA", 20}, {"EE", 20}, {"KZ", 20}, {"LT", 20}, {"LU", 20}, {"XK", 20},
    {"CH", 21}, {"HR", 21}, {"LI", 21}, {"LV", 21},
    {"BG", 22}, {"BH", 22}, {"CR", 22}, {"DE", 22}, {"GB", 22}, {"GE", 22}, {"IE", 22},
    {"ME", 22}, {"RS", 22}, {"VA", 22},
    {"AE", 23}, {"GI", 23}, {"IL", 23}, {"IQ", 23}, {"TL", 23},
    {"AD", 24}, {"CZ", 24}, {"ES", 24}, {"MD", 24}, {"PK", 24}, {"RO", 24}, {"SA", 24},
    {"SE", 24}, {"SK", 24}, {"TN", 24}, {"VG", 24},
    {"LY", 25}, {"PT", 25}, {"ST", 25},
    {"IS", 26}, {"TR", 26},
    {"FR", 27}, {"GR", 27}, {"IT", 27}, {"MC", 27}, {"MR", 27}, {"SM", 27},
    {"AL", 28}, {"AZ", 28}, {"BY", 28}, {"CY", 28}, {"DO", 28}, {"GT", 28}, {"HU", 28},
    {"LB", 28}, {"PL", 28}, {"SV", 28},
    {"BR", 29}, {"EG", 29}, {"PS", 29}, {"QA", 29}, {"UA", 29},
    {"JO", 30}, {"KW", 30}, {"MU", 30},
    {"MT", 31}, {"SC", 31},
    {"LC", 32},
});
static_assert(IBAN_LENGTHS.size() == 79);
static_assert(*IBAN_LENGTHS.find("NO") == 15 && *IBAN_LENGTHS.find("LC") == 32);
static_assert(IBAN_LENGTHS.find("de") == nullptr && IBAN_LENGTHS.find("") == nullptr);

}  // namespace

bool iban_mod97_check(std::string_view compact) noexcept {
  if (compact.size() < 4) return false;  // never from validate; no crash for other callers
  // The first four characters count as if they stood at the end.
  return algorithms::mod97::remainder(compact.substr(0, 4),
                                      algorithms::mod97::remainder(compact.substr(4))) == 1;
}

namespace {

// The tests of a compact IBAN, in order: the first one it fails, or none.
std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n < 5) return ErrorKind::InvalidLength;
  if (!text::is_upper(compact[0]) || !text::is_upper(compact[1])) return ErrorKind::InvalidCountry;
  if (!text::is_digit(compact[2]) || !text::is_digit(compact[3])) return ErrorKind::InvalidStructure;
  const std::uint8_t* length = IBAN_LENGTHS.find(compact.substr(0, 2));
  if (length == nullptr) return ErrorKind::UnsupportedCountry;
  if (n != *length) return ErrorKind::InvalidLength;
  // The characters (the first four are already known to be letters and
  // digits) and the check with those four moved to the end, in one pass.
  const std::optional<std::uint32_t> check = algorithms::mod97::checked_rotated_remainder(compact, 4);
  if (!check) return ErrorKind::InvalidCharset;
  if (*check != 1) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  return ValidationResult::valid(
      compact_text, text::group(compact, ' ', {4}),
      types::details::Iban{.country = types::Code<2>::from(compact),
                           .check_digits = types::Code<2>::from(compact.substr(2)),
                           .bban_length = static_cast<std::uint8_t>(compact.size() - 4)});
}

}  // namespace

bool is_valid(std::string_view input) noexcept {
  return pipeline::verdict<COMPACT, test>(input);
}

ValidationResult validate(std::string_view input) noexcept {
  return pipeline::result<COMPACT, test, build>(input);
}

}  // namespace norvalt::validators::iban

// Fuzz target: the national VAT rules on any national part, and the country
// test of the VAT validator. The first byte picks the rule (a slot per country
// code, in alphabetical order, then is_known_country); the rest is the
// argument. A part that a rule accepts must make a valid number in validate.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/harness.h"
#include "validators/vat/national.h"
#include "validators/vat/vat.h"

namespace norvalt::fuzz {
namespace {

// The 28 codes that have a national rule.
constexpr std::string_view KNOWN[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI",
                                      "FR", "GB", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV",
                                      "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

bool upper_alnum(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// A national part that its rule accepts makes a valid VAT number under its
// prefix (and Greece's under EL as well), whose compact text is prefix and part.
void accepted_by_validator(std::string_view prefix, std::string_view part) {
  if (part.size() > 252 || !upper_alnum(part)) return;
  const std::string number = std::string(prefix) + std::string(part);
  const ExactCopy copy(number);
  const types::ValidationResult result = validators::vat::validate(copy.view());
  NORVALT_CHECK(result.is_valid);
  NORVALT_CHECK(result.compact.as_str() == number);
  const auto& details = std::get<types::details::Vat>(result.details);
  NORVALT_CHECK(details.country.as_str() == (prefix == "EL" ? std::string_view("GR") : prefix));
}

template <bool (*IsValid)(std::string_view), char First, char Second>
void rule(std::string_view input) {
  const ExactCopy copy(input);
  const bool valid = IsValid(copy.view());
  NORVALT_CHECK(valid == IsValid(copy.view()));
  if (!valid) return;
  constexpr char prefix[] = {First, Second, 0};
  accepted_by_validator(prefix, input);
  if (std::string_view(prefix) == "GR") accepted_by_validator("EL", input);
}

void known_country(std::string_view input) {
  if (input.size() < 2) return;
  const bool known = validators::vat::is_known_country(static_cast<unsigned char>(input[0]),
                                                       static_cast<unsigned char>(input[1]));
  bool listed = false;
  for (std::string_view code : KNOWN) listed = listed || input.substr(0, 2) == code;
  NORVALT_CHECK(known == listed);
}

using Check = void (*)(std::string_view);

constexpr Check RULES[] = {
    &rule<validators::vat::at::is_valid, 'A', 'T'>,
    &rule<validators::vat::be::is_valid, 'B', 'E'>,
    &rule<validators::vat::bg::is_valid, 'B', 'G'>,
    &rule<validators::vat::cy::is_valid, 'C', 'Y'>,
    &rule<validators::vat::cz::is_valid, 'C', 'Z'>,
    &rule<validators::vat::de::is_valid, 'D', 'E'>,
    &rule<validators::vat::dk::is_valid, 'D', 'K'>,
    &rule<validators::vat::ee::is_valid, 'E', 'E'>,
    &rule<validators::vat::es::is_valid, 'E', 'S'>,
    &rule<validators::vat::fi::is_valid, 'F', 'I'>,
    &rule<validators::vat::fr::is_valid, 'F', 'R'>,
    &rule<validators::vat::gb::is_valid, 'G', 'B'>,
    &rule<validators::vat::gr::is_valid, 'G', 'R'>,
    &rule<validators::vat::hr::is_valid, 'H', 'R'>,
    &rule<validators::vat::hu::is_valid, 'H', 'U'>,
    &rule<validators::vat::ie::is_valid, 'I', 'E'>,
    &rule<validators::vat::it::is_valid, 'I', 'T'>,
    &rule<validators::vat::lt::is_valid, 'L', 'T'>,
    &rule<validators::vat::lu::is_valid, 'L', 'U'>,
    &rule<validators::vat::lv::is_valid, 'L', 'V'>,
    &rule<validators::vat::mt::is_valid, 'M', 'T'>,
    &rule<validators::vat::nl::is_valid, 'N', 'L'>,
    &rule<validators::vat::pl::is_valid, 'P', 'L'>,
    &rule<validators::vat::pt::is_valid, 'P', 'T'>,
    &rule<validators::vat::ro::is_valid, 'R', 'O'>,
    &rule<validators::vat::se::is_valid, 'S', 'E'>,
    &rule<validators::vat::si::is_valid, 'S', 'I'>,
    &rule<validators::vat::sk::is_valid, 'S', 'K'>,
    &known_country,
};
static_assert(std::size(RULES) == std::size(KNOWN) + 1);

}  // namespace
}  // namespace norvalt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return norvalt::fuzz::dispatch(norvalt::fuzz::RULES, data, size);
}

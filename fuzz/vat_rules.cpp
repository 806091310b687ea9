// Fuzz target: the national VAT rules on any national part, and the country
// test of the VAT validator: a slot per prefix of the validators' own list,
// then is_known_country. A part that a rule accepts must make a valid number
// under that prefix, in validate for the lenient rule and in the strict
// validate for the strict one; a part the strict rule passes the lenient
// rule passes too. The last slot holds validate and is_valid, which read
// the table of shapes, to the pipeline of the rules themselves on any text
// and on its spelling in small letters and with a separator after the prefix.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "fuzz/harness.h"
#include "validators/vat/national.h"
#include "validators/vat/strict.h"
#include "validators/vat/vat.h"
#include "validators/vat/vat_internal.h"

namespace norvalt::fuzz {
namespace {

bool upper_alnum(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

using Validate = types::ValidationResult (*)(std::string_view) noexcept;

// A national part that a rule accepts makes a valid VAT number under its
// prefix, whose compact text is prefix and part and whose country is the
// one the prefix reports (GR for EL).
void accepted_by_validator(Validate validate, const validators::vat::Prefix& prefix, std::string_view part) {
  if (part.size() > 252 || !upper_alnum(part)) return;
  const std::string number = std::string(prefix.prefix) + std::string(part);
  const ExactCopy copy(number);
  const types::ValidationResult result = validate(copy.view());
  NORVALT_CHECK(result.is_valid);
  NORVALT_CHECK(result.compact.as_str() == number);
  // the strict form's details hold the lenient ones and the suffix
  const auto* strict = std::get_if<types::details::VatStrict>(&result.details);
  const auto& details = strict != nullptr ? strict->vat : std::get<types::details::Vat>(result.details);
  NORVALT_CHECK(details.country.as_str() == prefix.country);
  NORVALT_CHECK(prefix.country == (prefix.prefix == "EL" ? std::string_view("GR") : prefix.prefix));
}

void rule(const validators::vat::Prefix& prefix, std::string_view input) {
  using validators::vat::strict::Outcome;
  const ExactCopy copy(input);
  const Outcome strict = prefix.strict_rule(copy.view());
  NORVALT_CHECK(strict == prefix.strict_rule(copy.view()));
  if (strict == Outcome::Valid) accepted_by_validator(validators::vat::strict::validate, prefix, input);
  if (!prefix.lenient) return;
  const bool valid = prefix.rule(copy.view());
  NORVALT_CHECK(valid == prefix.rule(copy.view()));
  if (strict == Outcome::Valid) NORVALT_CHECK(valid);
  if (valid) accepted_by_validator(validators::vat::validate, prefix, input);
  // The verdict reads some rules from a table: it must agree with each rule.
  if (input.size() <= 252 && upper_alnum(input)) {
    const std::string number = std::string(prefix.prefix) + std::string(input);
    const ExactCopy whole(number);
    NORVALT_CHECK(validators::vat::is_valid(whole.view()) == valid);
  }
}

void known_country(std::string_view input) {
  if (input.size() < 2) return;
  const bool known =
      validators::vat::is_known_country(static_cast<unsigned char>(input[0]), static_cast<unsigned char>(input[1]));
  bool listed = false;
  for (const validators::vat::Prefix& p : validators::vat::PREFIXES)
    listed = listed || (input.substr(0, 2) == p.prefix && p.lenient && p.prefix == p.country);
  NORVALT_CHECK(known == listed);
}

void same_as_rules(std::string_view input) {
  const ExactCopy copy(input);
  const types::ValidationResult expected = validators::vat::validate_by_rules(copy.view());
  const types::ValidationResult result = validators::vat::validate(copy.view());
  NORVALT_CHECK(result.is_valid == expected.is_valid);
  NORVALT_CHECK(result.error == expected.error);
  NORVALT_CHECK(result.compact == expected.compact);
  NORVALT_CHECK(result.formatted == expected.formatted);
  NORVALT_CHECK(result.details.index() == expected.details.index());
  if (const auto* vat = std::get_if<types::details::Vat>(&expected.details))
    NORVALT_CHECK(std::get<types::details::Vat>(result.details).country == vat->country);
  NORVALT_CHECK(validators::vat::is_valid(copy.view()) == expected.is_valid);
}

// The input, and the two spellings that validate reads as words rather
// than byte by byte: in small letters, and with a separator after two bytes.
void by_rules(std::string_view input) {
  same_as_rules(input);
  std::string spelled(input);
  for (char& c : spelled)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  same_as_rules(spelled);
  if (input.size() >= 2) {
    const char separator = " -.\t"[static_cast<unsigned char>(input.back()) % 4];
    same_as_rules(std::string(input.substr(0, 2)) + separator + std::string(input.substr(2)));
  }
}

using Check = void (*)(std::string_view);
constexpr std::size_t RULE_COUNT = std::size(validators::vat::PREFIXES);

// A slot per prefix of the list, named by it, then the country test and
// the comparison with the rules.
template <std::size_t... I>
constexpr auto make_checks(std::index_sequence<I...>) {
  struct Table {
    std::string_view names[RULE_COUNT + 2];
    Check checks[RULE_COUNT + 2];
  };
  return Table{
      {validators::vat::PREFIXES[I].prefix..., "known_country", "by_rules"},
      {[](std::string_view input) { rule(validators::vat::PREFIXES[I], input); }..., &known_country, &by_rules}};
}
constexpr auto TABLE = make_checks(std::make_index_sequence<RULE_COUNT>{});

}  // namespace
}  // namespace norvalt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return norvalt::fuzz::dispatch(norvalt::fuzz::TABLE.names, norvalt::fuzz::TABLE.checks, data, size);
}

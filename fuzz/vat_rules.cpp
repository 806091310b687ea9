// Fuzz target: the national VAT rules on any national part, and the country
// test of the VAT validator. The first byte picks the rule (a fixed slot per
// country code, in alphabetical order; the slot after them is
// is_known_country); the rest is the argument.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/harness.h"
#if __has_include("validators/vat/vat.h")
#include "validators/vat/vat.h"
#define NORVALT_FUZZ_VAT 1
#endif
#if __has_include("validators/vat/at.h")
#include "validators/vat/at.h"
#define NORVALT_FUZZ_RULE_at &rule<validators::vat::at::is_valid, 'a', 't'>
#else
#define NORVALT_FUZZ_RULE_at nullptr
#endif
#if __has_include("validators/vat/be.h")
#include "validators/vat/be.h"
#define NORVALT_FUZZ_RULE_be &rule<validators::vat::be::is_valid, 'b', 'e'>
#else
#define NORVALT_FUZZ_RULE_be nullptr
#endif
#if __has_include("validators/vat/bg.h")
#include "validators/vat/bg.h"
#define NORVALT_FUZZ_RULE_bg &rule<validators::vat::bg::is_valid, 'b', 'g'>
#else
#define NORVALT_FUZZ_RULE_bg nullptr
#endif
#if __has_include("validators/vat/cy.h")
#include "validators/vat/cy.h"
#define NORVALT_FUZZ_RULE_cy &rule<validators::vat::cy::is_valid, 'c', 'y'>
#else
#define NORVALT_FUZZ_RULE_cy nullptr
#endif
#if __has_include("validators/vat/cz.h")
#include "validators/vat/cz.h"
#define NORVALT_FUZZ_RULE_cz &rule<validators::vat::cz::is_valid, 'c', 'z'>
#else
#define NORVALT_FUZZ_RULE_cz nullptr
#endif
#if __has_include("validators/vat/de.h")
#include "validators/vat/de.h"
#define NORVALT_FUZZ_RULE_de &rule<validators::vat::de::is_valid, 'd', 'e'>
#else
#define NORVALT_FUZZ_RULE_de nullptr
#endif
#if __has_include("validators/vat/dk.h")
#include "validators/vat/dk.h"
#define NORVALT_FUZZ_RULE_dk &rule<validators::vat::dk::is_valid, 'd', 'k'>
#else
#define NORVALT_FUZZ_RULE_dk nullptr
#endif
#if __has_include("validators/vat/ee.h")
#include "validators/vat/ee.h"
#define NORVALT_FUZZ_RULE_ee &rule<validators::vat::ee::is_valid, 'e', 'e'>
#else
#define NORVALT_FUZZ_RULE_ee nullptr
#endif
#if __has_include("validators/vat/es.h")
#include "validators/vat/es.h"
#define NORVALT_FUZZ_RULE_es &rule<validators::vat::es::is_valid, 'e', 's'>
#else
#define NORVALT_FUZZ_RULE_es nullptr
#endif
#if __has_include("validators/vat/fi.h")
#include "validators/vat/fi.h"
#define NORVALT_FUZZ_RULE_fi &rule<validators::vat::fi::is_valid, 'f', 'i'>
#else
#define NORVALT_FUZZ_RULE_fi nullptr
#endif
#if __has_include("validators/vat/fr.h")
#include "validators/vat/fr.h"
#define NORVALT_FUZZ_RULE_fr &rule<validators::vat::fr::is_valid, 'f', 'r'>
#else
#define NORVALT_FUZZ_RULE_fr nullptr
#endif
#if __has_include("validators/vat/gb.h")
#include "validators/vat/gb.h"
#define NORVALT_FUZZ_RULE_gb &rule<validators::vat::gb::is_valid, 'g', 'b'>
#else
#define NORVALT_FUZZ_RULE_gb nullptr
#endif
#if __has_include("validators/vat/gr.h")
#include "validators/vat/gr.h"
#define NORVALT_FUZZ_RULE_gr &rule<validators::vat::gr::is_valid, 'g', 'r'>
#else
#define NORVALT_FUZZ_RULE_gr nullptr
#endif
#if __has_include("validators/vat/hr.h")
#include "validators/vat/hr.h"
#define NORVALT_FUZZ_RULE_hr &rule<validators::vat::hr::is_valid, 'h', 'r'>
#else
#define NORVALT_FUZZ_RULE_hr nullptr
#endif
#if __has_include("validators/vat/hu.h")
#include "validators/vat/hu.h"
#define NORVALT_FUZZ_RULE_hu &rule<validators::vat::hu::is_valid, 'h', 'u'>
#else
#define NORVALT_FUZZ_RULE_hu nullptr
#endif
#if __has_include("validators/vat/ie.h")
#include "validators/vat/ie.h"
#define NORVALT_FUZZ_RULE_ie &rule<validators::vat::ie::is_valid, 'i', 'e'>
#else
#define NORVALT_FUZZ_RULE_ie nullptr
#endif
#if __has_include("validators/vat/it.h")
#include "validators/vat/it.h"
#define NORVALT_FUZZ_RULE_it &rule<validators::vat::it::is_valid, 'i', 't'>
#else
#define NORVALT_FUZZ_RULE_it nullptr
#endif
#if __has_include("validators/vat/lt.h")
#include "validators/vat/lt.h"
#define NORVALT_FUZZ_RULE_lt &rule<validators::vat::lt::is_valid, 'l', 't'>
#else
#define NORVALT_FUZZ_RULE_lt nullptr
#endif
#if __has_include("validators/vat/lu.h")
#include "validators/vat/lu.h"
#define NORVALT_FUZZ_RULE_lu &rule<validators::vat::lu::is_valid, 'l', 'u'>
#else
#define NORVALT_FUZZ_RULE_lu nullptr
#endif
#if __has_include("validators/vat/lv.h")
#include "validators/vat/lv.h"
#define NORVALT_FUZZ_RULE_lv &rule<validators::vat::lv::is_valid, 'l', 'v'>
#else
#define NORVALT_FUZZ_RULE_lv nullptr
#endif
#if __has_include("validators/vat/mt.h")
#include "validators/vat/mt.h"
#define NORVALT_FUZZ_RULE_mt &rule<validators::vat::mt::is_valid, 'm', 't'>
#else
#define NORVALT_FUZZ_RULE_mt nullptr
#endif
#if __has_include("validators/vat/nl.h")
#include "validators/vat/nl.h"
#define NORVALT_FUZZ_RULE_nl &rule<validators::vat::nl::is_valid, 'n', 'l'>
#else
#define NORVALT_FUZZ_RULE_nl nullptr
#endif
#if __has_include("validators/vat/pl.h")
#include "validators/vat/pl.h"
#define NORVALT_FUZZ_RULE_pl &rule<validators::vat::pl::is_valid, 'p', 'l'>
#else
#define NORVALT_FUZZ_RULE_pl nullptr
#endif
#if __has_include("validators/vat/pt.h")
#include "validators/vat/pt.h"
#define NORVALT_FUZZ_RULE_pt &rule<validators::vat::pt::is_valid, 'p', 't'>
#else
#define NORVALT_FUZZ_RULE_pt nullptr
#endif
#if __has_include("validators/vat/ro.h")
#include "validators/vat/ro.h"
#define NORVALT_FUZZ_RULE_ro &rule<validators::vat::ro::is_valid, 'r', 'o'>
#else
#define NORVALT_FUZZ_RULE_ro nullptr
#endif
#if __has_include("validators/vat/se.h")
#include "validators/vat/se.h"
#define NORVALT_FUZZ_RULE_se &rule<validators::vat::se::is_valid, 's', 'e'>
#else
#define NORVALT_FUZZ_RULE_se nullptr
#endif
#if __has_include("validators/vat/si.h")
#include "validators/vat/si.h"
#define NORVALT_FUZZ_RULE_si &rule<validators::vat::si::is_valid, 's', 'i'>
#else
#define NORVALT_FUZZ_RULE_si nullptr
#endif
#if __has_include("validators/vat/sk.h")
#include "validators/vat/sk.h"
#define NORVALT_FUZZ_RULE_sk &rule<validators::vat::sk::is_valid, 's', 'k'>
#else
#define NORVALT_FUZZ_RULE_sk nullptr
#endif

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

#ifdef NORVALT_FUZZ_VAT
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
#endif

template <bool (*IsValid)(std::string_view), char First, char Second>
void rule(std::string_view input) {
  const ExactCopy copy(input);
  const bool valid = IsValid(copy.view());
  NORVALT_CHECK(valid == IsValid(copy.view()));
  if (!valid) return;
#ifdef NORVALT_FUZZ_VAT
  constexpr char prefix[] = {static_cast<char>(First - 'a' + 'A'), static_cast<char>(Second - 'a' + 'A'), 0};
  accepted_by_validator(prefix, input);
  if (std::string_view(prefix) == "GR") accepted_by_validator("EL", input);
#endif
}

#ifdef NORVALT_FUZZ_VAT
void known_country(std::string_view input) {
  if (input.size() < 2) return;
  const bool known = validators::vat::is_known_country(input[0], input[1]);
  bool listed = false;
  for (std::string_view code : KNOWN) listed = listed || input.substr(0, 2) == code;
  NORVALT_CHECK(known == listed);
}
#define NORVALT_FUZZ_KNOWN &known_country
#else
#define NORVALT_FUZZ_KNOWN nullptr
#endif

using Check = void (*)(std::string_view);

constexpr Check RULES[] = {
    NORVALT_FUZZ_RULE_at, NORVALT_FUZZ_RULE_be, NORVALT_FUZZ_RULE_bg, NORVALT_FUZZ_RULE_cy,
    NORVALT_FUZZ_RULE_cz, NORVALT_FUZZ_RULE_de, NORVALT_FUZZ_RULE_dk, NORVALT_FUZZ_RULE_ee,
    NORVALT_FUZZ_RULE_es, NORVALT_FUZZ_RULE_fi, NORVALT_FUZZ_RULE_fr, NORVALT_FUZZ_RULE_gb,
    NORVALT_FUZZ_RULE_gr, NORVALT_FUZZ_RULE_hr, NORVALT_FUZZ_RULE_hu, NORVALT_FUZZ_RULE_ie,
    NORVALT_FUZZ_RULE_it, NORVALT_FUZZ_RULE_lt, NORVALT_FUZZ_RULE_lu, NORVALT_FUZZ_RULE_lv,
    NORVALT_FUZZ_RULE_mt, NORVALT_FUZZ_RULE_nl, NORVALT_FUZZ_RULE_pl, NORVALT_FUZZ_RULE_pt,
    NORVALT_FUZZ_RULE_ro, NORVALT_FUZZ_RULE_se, NORVALT_FUZZ_RULE_si, NORVALT_FUZZ_RULE_sk,
    NORVALT_FUZZ_KNOWN,
};
static_assert(std::size(RULES) == std::size(KNOWN) + 1);

}  // namespace
}  // namespace norvalt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace norvalt::fuzz;
  Split input;
  if (!split(data, size, input)) return 0;
  const Check check = RULES[input.selector % std::size(RULES)];
  if (check != nullptr) check(input.argument);
  return 0;
}

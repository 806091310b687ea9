#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "validators/vat/strict/rules.h"

// The VAT prefixes and the national rules behind them. A country's rules are
// named by its module, at for Austria: vat/at.cpp defines at::is_valid, the
// rule of vat::validate (shape and the published check digits), and
// vat/strict/at.cpp defines strict::at::check, the rule of
// vat::strict::validate (every published rule). Each takes the national
// part, the compact number without its two prefix letters.
//
// Every rule is declared from the list below, and its file defines it by its
// qualified name: a rule file without a line does not compile, and a line
// without its rule files does not link.

// Every prefix, in alphabetical order, one line each: the prefix, the code
// it reports and the module of its rules. BOTH: vat::validate and the strict
// form know it; STRICT: the strict form alone. EL is Greece; XI is Northern
// Ireland, under the rules of GB.
#define NORVALT_VAT_PREFIXES(BOTH, STRICT) \
  BOTH(AT, AT, at)                         \
  BOTH(BE, BE, be)                         \
  BOTH(BG, BG, bg)                         \
  STRICT(CH, CH, ch)                       \
  BOTH(CY, CY, cy)                         \
  BOTH(CZ, CZ, cz)                         \
  BOTH(DE, DE, de)                         \
  BOTH(DK, DK, dk)                         \
  BOTH(EE, EE, ee)                         \
  BOTH(EL, GR, gr)                         \
  BOTH(ES, ES, es)                         \
  BOTH(FI, FI, fi)                         \
  BOTH(FR, FR, fr)                         \
  BOTH(GB, GB, gb)                         \
  BOTH(GR, GR, gr)                         \
  BOTH(HR, HR, hr)                         \
  BOTH(HU, HU, hu)                         \
  BOTH(IE, IE, ie)                         \
  BOTH(IT, IT, it)                         \
  BOTH(LT, LT, lt)                         \
  BOTH(LU, LU, lu)                         \
  BOTH(LV, LV, lv)                         \
  BOTH(MT, MT, mt)                         \
  BOTH(NL, NL, nl)                         \
  STRICT(NO, NO, no)                       \
  BOTH(PL, PL, pl)                         \
  BOTH(PT, PT, pt)                         \
  BOTH(RO, RO, ro)                         \
  BOTH(SE, SE, se)                         \
  BOTH(SI, SI, si)                         \
  BOTH(SK, SK, sk)                         \
  STRICT(XI, XI, gb)

#define NORVALT_VAT_DECLARE_STRICT(prefix, country, rules) \
  namespace norvalt::validators::vat::strict::rules {      \
  Outcome check(std::string_view part) noexcept;           \
  }
#define NORVALT_VAT_DECLARE_BOTH(prefix, country, rules) \
  namespace norvalt::validators::vat::rules {            \
  bool is_valid(std::string_view part) noexcept;         \
  }                                                      \
  NORVALT_VAT_DECLARE_STRICT(prefix, country, rules)

NORVALT_VAT_PREFIXES(NORVALT_VAT_DECLARE_BOTH, NORVALT_VAT_DECLARE_STRICT)

namespace norvalt::validators::vat {

using Rule = bool (*)(std::string_view part) noexcept;

// A VAT prefix, the country it stands for and that country's rules.
struct Prefix {
  std::string_view prefix;
  std::string_view country;  // the code reported for the prefix
  Rule rule;                 // the rule of vat::validate (one that accepts nothing where it has none)
  strict::Rule strict_rule;  // the rule of vat::strict::validate
  // Whether vat::validate knows the prefix. A flag of its own, as in the
  // registry of kinds: comparing a function's address with null is not a
  // constant expression under -fsanitize=null.
  bool lenient;

  constexpr Prefix(std::string_view code, std::string_view reported, Rule lenient_rule, strict::Rule strict) noexcept
      : prefix(code), country(reported), rule(lenient_rule), strict_rule(strict), lenient(true) {}
  constexpr Prefix(std::string_view code, std::string_view reported, strict::Rule strict) noexcept
      : prefix(code), country(reported), rule(accepts_nothing), strict_rule(strict), lenient(false) {}

 private:
  static constexpr bool accepts_nothing(std::string_view) noexcept { return false; }
};

#define NORVALT_VAT_BOTH(prefix, country, rules) Prefix(#prefix, #country, rules::is_valid, strict::rules::check),
#define NORVALT_VAT_STRICT(prefix, country, rules) Prefix(#prefix, #country, strict::rules::check),

// The validators' dispatch, the known countries and the fuzz target are all
// made from this list.
inline constexpr Prefix PREFIXES[] = {NORVALT_VAT_PREFIXES(NORVALT_VAT_BOTH, NORVALT_VAT_STRICT)};

#undef NORVALT_VAT_BOTH
#undef NORVALT_VAT_STRICT
#undef NORVALT_VAT_DECLARE_BOTH
#undef NORVALT_VAT_DECLARE_STRICT
#undef NORVALT_VAT_PREFIXES

static_assert(
    [] {
      for (std::size_t i = 1; i < std::size(PREFIXES); ++i)
        if (!(PREFIXES[i - 1].prefix < PREFIXES[i].prefix)) return false;
      return true;
    }(),
    "VAT prefixes in alphabetical order, each once");

}  // namespace norvalt::validators::vat

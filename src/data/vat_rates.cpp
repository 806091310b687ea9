#include "data/vat_rates.h"

#include <iterator>

#include "data/static_map.h"

namespace norvalt::data::vat_rates {
namespace {

// The rates in force on 2026-12-18. Reduced rates are those of 5% and more,
// the super-reduced 4% of ES and IT and 3% of LU, and CH's 2.6% and 3.8%;
// other super-reduced, parking and zero rates are not listed.
// country, standard rate, reduced rates (percent)
constexpr VatRate RECORDS[] = {
    {"AT", 20.0f, {10.0f, 13.0f}},
    {"BE", 21.0f, {6.0f, 12.0f}},
    {"BG", 20.0f, {9.0f}},
    {"CH", 8.1f, {2.6f, 3.8f}},
    {"CY", 19.0f, {5.0f, 9.0f}},
    {"CZ", 21.0f, {12.0f}},
    {"DE", 19.0f, {7.0f}},
    {"DK", 25.0f, {}},
    {"EE", 24.0f, {9.0f, 13.0f}},
    {"ES", 21.0f, {4.0f, 10.0f}},
    {"FI", 25.5f, {10.0f, 13.5f}},
    {"FR", 20.0f, {5.5f, 10.0f}},
    {"GB", 20.0f, {5.0f}},
    {"GR", 24.0f, {6.0f, 13.0f}},
    {"HR", 25.0f, {5.0f, 13.0f}},
    {"HU", 27.0f, {5.0f, 18.0f}},
    {"IE", 23.0f, {9.0f, 13.5f}},
    {"IS", 24.0f, {11.0f}},
    {"IT", 22.0f, {4.0f, 5.0f, 10.0f}},
    {"LT", 21.0f, {5.0f, 12.0f}},
    {"LU", 17.0f, {3.0f, 8.0f, 14.0f}},
    {"LV", 21.0f, {5.0f, 12.0f}},
    {"MT", 18.0f, {5.0f, 7.0f, 12.0f}},
    {"NL", 21.0f, {9.0f}},
    {"NO", 25.0f, {12.0f, 15.0f}},
    {"PL", 23.0f, {5.0f, 8.0f}},
    {"PT", 23.0f, {6.0f, 13.0f}},
    {"RO", 21.0f, {11.0f}},
    {"SE", 25.0f, {6.0f, 12.0f}},
    {"SI", 22.0f, {5.0f, 9.5f}},
    {"SK", 23.0f, {5.0f, 19.0f}},
};

// Reduced rates ascend and stay below the standard rate.
constexpr bool well_ordered() {
  for (const VatRate& r : RECORDS) {
    float below = 0.0f;
    for (float rate : r.reduced_rates) {
      if (!(rate > below && rate < r.standard_rate)) return false;
      below = rate;
    }
  }
  return true;
}
static_assert(std::size(RECORDS) == 31);
static_assert(well_ordered());

constexpr auto VAT_RATES = make_static_map(RECORDS, &VatRate::country);

}  // namespace

const VatRate* get(std::string_view country) noexcept { return VAT_RATES.find(country); }

}  // namespace norvalt::data::vat_rates

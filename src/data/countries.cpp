#include "data/countries.h"

#include <cstddef>
#include <iterator>

#include "data/static_map.h"

namespace norvalt::data::countries {
namespace {

// The record format is complete; the table holds a single placeholder.
// alpha2, alpha3, numeric, name, official_name, common_name, flag, currency,
// calling_code, tld, eu_member, iban_length
constexpr Country RECORDS[] = {
    {"stub", "stub", 0, "stub", std::nullopt, std::nullopt, "", "", "", "", false, std::nullopt},
};

constexpr auto COUNTRIES = make_static_map(RECORDS, &Country::alpha2);

// alpha-3 code -> the alpha-2 key of its record, built from the same records.
constexpr auto COUNTRIES_BY_ALPHA3 = []() consteval {
  Entry<std::string_view> entries[std::size(RECORDS)]{};
  for (std::size_t i = 0; i < std::size(RECORDS); ++i)
    entries[i] = {RECORDS[i].alpha3, RECORDS[i].alpha2};
  return make_static_map(entries);
}();

// The second step may miss too: an index entry whose record is gone finds nothing.
template <typename Index, typename Table>
constexpr const Country* through(const Index& index, const Table& table, std::string_view alpha3) {
  const std::string_view* alpha2 = index.find(alpha3);
  return alpha2 == nullptr ? nullptr : table.find(*alpha2);
}
constexpr auto DANGLING_INDEX = make_static_map<std::string_view>({{"XXX", "XX"}});
static_assert(through(DANGLING_INDEX, COUNTRIES, "XXX") == nullptr);
static_assert(through(COUNTRIES_BY_ALPHA3, COUNTRIES, "stub") == COUNTRIES.find("stub"));

}  // namespace

const Country* get(std::string_view alpha2) noexcept { return COUNTRIES.find(alpha2); }

const Country* get_by_alpha3(std::string_view alpha3) noexcept {
  return through(COUNTRIES_BY_ALPHA3, COUNTRIES, alpha3);
}

}  // namespace norvalt::data::countries

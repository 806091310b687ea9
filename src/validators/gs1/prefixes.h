#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/details.h"

namespace norvalt::validators::gs1::prefixes {

using types::Gs1Issuer;

// One range of three-digit GS1 prefixes and who issues numbers under it:
// a member organisation (its country, ISO 3166 alpha-2; XK for Kosovo) or
// one of the global uses.
struct Range {
  std::uint16_t first;
  std::uint16_t last;
  Gs1Issuer issuer;
  std::string_view country;  // empty unless a member organisation
};

// GS1's list of prefixes (its company prefix page), as reproduced in December
// 2026. A prefix missing here is unassigned or reserved.
inline constexpr Range RANGES[] = {
    {0, 19, Gs1Issuer::MemberOrganisation, "US"},
    {20, 29, Gs1Issuer::RestrictedCirculation, ""},
    {30, 39, Gs1Issuer::MemberOrganisation, "US"},
    {40, 49, Gs1Issuer::RestrictedCirculation, ""},
    {50, 139, Gs1Issuer::MemberOrganisation, "US"},
    {200, 299, Gs1Issuer::RestrictedCirculation, ""},
    {300, 379, Gs1Issuer::MemberOrganisation, "FR"},
    {380, 380, Gs1Issuer::MemberOrganisation, "BG"},
    {383, 383, Gs1Issuer::MemberOrganisation, "SI"},
    {385, 385, Gs1Issuer::MemberOrganisation, "HR"},
    {387, 387, Gs1Issuer::MemberOrganisation, "BA"},
    {389, 389, Gs1Issuer::MemberOrganisation, "ME"},
    {390, 390, Gs1Issuer::MemberOrganisation, "XK"},
    {400, 440, Gs1Issuer::MemberOrganisation, "DE"},
    {450, 459, Gs1Issuer::MemberOrganisation, "JP"},
    {460, 469, Gs1Issuer::MemberOrganisation, "RU"},
    {470, 470, Gs1Issuer::MemberOrganisation, "KG"},
    {471, 471, Gs1Issuer::MemberOrganisation, "TW"},
    {474, 474, Gs1Issuer::MemberOrganisation, "EE"},
    {475, 475, Gs1Issuer::MemberOrganisation, "LV"},
    {476, 476, Gs1Issuer::MemberOrganisation, "AZ"},
    {477, 477, Gs1Issuer::MemberOrganisation, "LT"},
    {478, 478, Gs1Issuer::MemberOrganisation, "UZ"},
    {479, 479, Gs1Issuer::MemberOrganisation, "LK"},
    {480, 480, Gs1Issuer::MemberOrganisation, "PH"},
    {481, 481, Gs1Issuer::MemberOrganisation, "BY"},
    {482, 482, Gs1Issuer::MemberOrganisation, "UA"},
    {483, 483, Gs1Issuer::MemberOrganisation, "TM"},
    {484, 484, Gs1Issuer::MemberOrganisation, "MD"},
    {485, 485, Gs1Issuer::MemberOrganisation, "AM"},
    {486, 486, Gs1Issuer::MemberOrganisation, "GE"},
    {487, 487, Gs1Issuer::MemberOrganisation, "KZ"},
    {488, 488, Gs1Issuer::MemberOrganisation, "TJ"},
    {489, 489, Gs1Issuer::MemberOrganisation, "HK"},
    {490, 499, Gs1Issuer::MemberOrganisation, "JP"},
    {500, 509, Gs1Issuer::MemberOrganisation, "GB"},
    {520, 521, Gs1Issuer::MemberOrganisation, "GR"},
    {528, 528, Gs1Issuer::MemberOrganisation, "LB"},
    {529, 529, Gs1Issuer::MemberOrganisation, "CY"},
    {530, 530, Gs1Issuer::MemberOrganisation, "AL"},
    {531, 531, Gs1Issuer::MemberOrganisation, "MK"},
    {535, 535, Gs1Issuer::MemberOrganisation, "MT"},
    {539, 539, Gs1Issuer::MemberOrganisation, "IE"},
    {540, 549, Gs1Issuer::MemberOrganisation, "BE"},  // Belgium and Luxembourg
    {560, 560, Gs1Issuer::MemberOrganisation, "PT"},
    {569, 569, Gs1Issuer::MemberOrganisation, "IS"},
    {570, 579, Gs1Issuer::MemberOrganisation, "DK"},
    {590, 590, Gs1Issuer::MemberOrganisation, "PL"},
    {594, 594, Gs1Issuer::MemberOrganisation, "RO"},
    {599, 599, Gs1Issuer::MemberOrganisation, "HU"},
    {600, 601, Gs1Issuer::MemberOrganisation, "ZA"},
    {603, 603, Gs1Issuer::MemberOrganisation, "GH"},
    {604, 604, Gs1Issuer::MemberOrganisation, "SN"},
    {605, 605, Gs1Issuer::MemberOrganisation, "UG"},
    {606, 606, Gs1Issuer::MemberOrganisation, "AO"},
    {607, 607, Gs1Issuer::MemberOrganisation, "OM"},
    {608, 608, Gs1Issuer::MemberOrganisation, "BH"},
    {609, 609, Gs1Issuer::MemberOrganisation, "MU"},
    {611, 611, Gs1Issuer::MemberOrganisation, "MA"},
    {613, 613, Gs1Issuer::MemberOrganisation, "DZ"},
    {615, 615, Gs1Issuer::MemberOrganisation, "NG"},
    {616, 616, Gs1Issuer::MemberOrganisation, "KE"},
    {617, 617, Gs1Issuer::MemberOrganisation, "CM"},
    {618, 618, Gs1Issuer::MemberOrganisation, "CI"},
    {619, 619, Gs1Issuer::MemberOrganisation, "TN"},
    {620, 620, Gs1Issuer::MemberOrganisation, "TZ"},
    {621, 621, Gs1Issuer::MemberOrganisation, "SY"},
    {622, 622, Gs1Issuer::MemberOrganisation, "EG"},
    {623, 623, Gs1Issuer::MemberOrganisation, "BN"},
    {624, 624, Gs1Issuer::MemberOrganisation, "LY"},
    {625, 625, Gs1Issuer::MemberOrganisation, "JO"},
    {626, 626, Gs1Issuer::MemberOrganisation, "IR"},
    {627, 627, Gs1Issuer::MemberOrganisation, "KW"},
    {628, 628, Gs1Issuer::MemberOrganisation, "SA"},
    {629, 629, Gs1Issuer::MemberOrganisation, "AE"},
    {630, 630, Gs1Issuer::MemberOrganisation, "QA"},
    {631, 631, Gs1Issuer::MemberOrganisation, "NA"},
    {640, 649, Gs1Issuer::MemberOrganisation, "FI"},
    {680, 681, Gs1Issuer::MemberOrganisation, "CN"},
    {690, 699, Gs1Issuer::MemberOrganisation, "CN"},
    {700, 709, Gs1Issuer::MemberOrganisation, "NO"},
    {729, 729, Gs1Issuer::MemberOrganisation, "IL"},
    {730, 739, Gs1Issuer::MemberOrganisation, "SE"},
    {740, 740, Gs1Issuer::MemberOrganisation, "GT"},
    {741, 741, Gs1Issuer::MemberOrganisation, "SV"},
    {742, 742, Gs1Issuer::MemberOrganisation, "HN"},
    {743, 743, Gs1Issuer::MemberOrganisation, "NI"},
    {744, 744, Gs1Issuer::MemberOrganisation, "CR"},
    {745, 745, Gs1Issuer::MemberOrganisation, "PA"},
    {746, 746, Gs1Issuer::MemberOrganisation, "DO"},
    {750, 750, Gs1Issuer::MemberOrganisation, "MX"},
    {754, 755, Gs1Issuer::MemberOrganisation, "CA"},
    {759, 759, Gs1Issuer::MemberOrganisation, "VE"},
    {760, 769, Gs1Issuer::MemberOrganisation, "CH"},
    {770, 771, Gs1Issuer::MemberOrganisation, "CO"},
    {773, 773, Gs1Issuer::MemberOrganisation, "UY"},
    {775, 775, Gs1Issuer::MemberOrganisation, "PE"},
    {777, 777, Gs1Issuer::MemberOrganisation, "BO"},
    {778, 779, Gs1Issuer::MemberOrganisation, "AR"},
    {780, 780, Gs1Issuer::MemberOrganisation, "CL"},
    {784, 784, Gs1Issuer::MemberOrganisation, "PY"},
    {786, 786, Gs1Issuer::MemberOrganisation, "EC"},
    {789, 790, Gs1Issuer::MemberOrganisation, "BR"},
    {800, 839, Gs1Issuer::MemberOrganisation, "IT"},
    {840, 849, Gs1Issuer::MemberOrganisation, "ES"},
    {850, 850, Gs1Issuer::MemberOrganisation, "CU"},
    {858, 858, Gs1Issuer::MemberOrganisation, "SK"},
    {859, 859, Gs1Issuer::MemberOrganisation, "CZ"},
    {860, 860, Gs1Issuer::MemberOrganisation, "RS"},
    {865, 865, Gs1Issuer::MemberOrganisation, "MN"},
    {867, 867, Gs1Issuer::MemberOrganisation, "KP"},
    {868, 869, Gs1Issuer::MemberOrganisation, "TR"},
    {870, 879, Gs1Issuer::MemberOrganisation, "NL"},
    {880, 880, Gs1Issuer::MemberOrganisation, "KR"},
    {883, 883, Gs1Issuer::MemberOrganisation, "MM"},
    {884, 884, Gs1Issuer::MemberOrganisation, "KH"},
    {885, 885, Gs1Issuer::MemberOrganisation, "TH"},
    {888, 888, Gs1Issuer::MemberOrganisation, "SG"},
    {890, 890, Gs1Issuer::MemberOrganisation, "IN"},
    {893, 893, Gs1Issuer::MemberOrganisation, "VN"},
    {896, 896, Gs1Issuer::MemberOrganisation, "PK"},
    {899, 899, Gs1Issuer::MemberOrganisation, "ID"},
    {900, 919, Gs1Issuer::MemberOrganisation, "AT"},
    {930, 939, Gs1Issuer::MemberOrganisation, "AU"},
    {940, 949, Gs1Issuer::MemberOrganisation, "NZ"},
    {950, 952, Gs1Issuer::GlobalOffice, ""},
    {955, 955, Gs1Issuer::MemberOrganisation, "MY"},
    {958, 958, Gs1Issuer::MemberOrganisation, "MO"},
    {960, 969, Gs1Issuer::GlobalOffice, ""},  // GTIN-8 allocations
    {977, 977, Gs1Issuer::SerialPublications, ""},
    {978, 979, Gs1Issuer::Books, ""},  // ISBN, and ISMN under 979-0
    {980, 980, Gs1Issuer::RefundReceipts, ""},
    {981, 984, Gs1Issuer::Coupons, ""},
    {990, 999, Gs1Issuer::Coupons, ""},
};

inline constexpr std::size_t NONE = 0xff;

// The range of each of the thousand prefixes (NONE where unassigned): one
// load a look-up.
inline constexpr auto RANGE_OF = [] {
  std::array<std::uint8_t, 1000> index{};
  for (auto& entry : index) entry = NONE;
  for (std::size_t r = 0; r < std::size(RANGES); ++r)
    for (unsigned p = RANGES[r].first; p <= RANGES[r].last; ++p) index[p] = static_cast<std::uint8_t>(r);
  return index;
}();
static_assert(std::size(RANGES) < NONE);

// The prefix details of three ASCII digits (the caller guarantees them) read
// from a GTIN-13 or GTIN-8 form.
constexpr types::details::Gs1Prefix of(std::string_view three) noexcept {
  const auto digit = [&](std::size_t i) { return text::digit_value(static_cast<unsigned char>(three[i])); };
  const unsigned value = digit(0) * 100 + digit(1) * 10 + digit(2);
  types::details::Gs1Prefix out;
  out.gs1_prefix = types::Code<3>::from(three);
  const std::uint8_t r = RANGE_OF[value];
  if (r == NONE) return out;
  out.issuer = RANGES[r].issuer;
  if (!RANGES[r].country.empty()) out.issuer_country = types::Code<2>::from(RANGES[r].country);
  return out;
}

// A GTIN-8 has prefixes of its own: those beginning 0 or 2 are restricted
// circulation numbers within a company, 100 to 139 and 300 to 969 are read
// as in a GTIN-13, the rest are unassigned.
constexpr types::details::Gs1Prefix of_gtin8(std::string_view gtin8) noexcept {
  if (gtin8[0] == '0' || gtin8[0] == '2') {
    types::details::Gs1Prefix out;
    out.gs1_prefix = types::Code<3>::from(gtin8);
    out.issuer = Gs1Issuer::RestrictedCirculation;
    return out;
  }
  const types::details::Gs1Prefix read = of(gtin8);
  const unsigned value = static_cast<unsigned>(text::digit_value(static_cast<unsigned char>(gtin8[0]))) * 100 +
                         text::digit_value(static_cast<unsigned char>(gtin8[1])) * 10 +
                         text::digit_value(static_cast<unsigned char>(gtin8[2]));
  if ((value >= 100 && value <= 139) || (value >= 300 && value <= 969)) return read;
  types::details::Gs1Prefix out;
  out.gs1_prefix = read.gs1_prefix;
  return out;
}

static_assert(of("400").issuer_country->as_str() == "DE" && of("978").issuer == Gs1Issuer::Books);
static_assert(of("140").issuer == Gs1Issuer::Unassigned && !of("140").issuer_country);
static_assert(of_gtin8("96385074").issuer == Gs1Issuer::GlobalOffice);
static_assert(of_gtin8("12345670").issuer_country->as_str() == "US");
static_assert(of_gtin8("97712345").issuer == Gs1Issuer::Unassigned);

}  // namespace norvalt::validators::gs1::prefixes

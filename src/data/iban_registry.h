#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "data/letter_pairs.h"

namespace norvalt::data::iban_registry {

// One country of the IBAN registry (release 102, June 2026: 89 countries).
struct Country {
  std::string_view code;  // the two letters an IBAN of the country starts with
  std::uint8_t length;    // the whole IBAN, country and check digits included
  // One class per BBAN position: 'n' a digit, 'a' an upper-case letter,
  // 'c' either. Its size is the BBAN length, length - 4.
  std::string_view bban;
  // The bank and branch identifiers within the BBAN, 0-based; a length of
  // 0 where the registry defines none.
  std::uint8_t bank_start, bank_length;
  std::uint8_t branch_start, branch_length;
};

inline constexpr Country IBAN_REGISTRY[] = {
    {"AD", 24, "nnnnnnnncccccccccccc", 0, 4, 4, 4},
    {"AE", 23, "nnnnnnnnnnnnnnnnnnn", 0, 3, 0, 0},
    {"AL", 28, "nnnnnnnncccccccccccccccc", 0, 3, 3, 5},
    {"AT", 20, "nnnnnnnnnnnnnnnn", 0, 5, 0, 0},
    {"AZ", 28, "aaaacccccccccccccccccccc", 0, 4, 0, 0},
    {"BA", 20, "nnnnnnnnnnnnnnnn", 0, 3, 3, 3},
    {"BE", 16, "nnnnnnnnnnnn", 0, 3, 0, 0},
    {"BG", 22, "aaaannnnnncccccccc", 0, 4, 4, 4},
    {"BH", 22, "aaaacccccccccccccc", 0, 4, 0, 0},
    {"BI", 27, "nnnnnnnnnnnnnnnnnnnnnnn", 0, 5, 5, 5},
    {"BR", 29, "nnnnnnnnnnnnnnnnnnnnnnnac", 0, 8, 8, 5},
    {"BY", 28, "ccccnnnncccccccccccccccc", 0, 4, 0, 0},
    {"CH", 21, "nnnnncccccccccccc", 0, 5, 0, 0},
    {"CR", 22, "nnnnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"CY", 28, "nnnnnnnncccccccccccccccc", 0, 3, 3, 5},
    {"CZ", 24, "nnnnnnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"DE", 22, "nnnnnnnnnnnnnnnnnn", 0, 8, 0, 0},
    {"DJ", 27, "nnnnnnnnnnnnnnnnnnnnnnn", 0, 5, 5, 5},
    {"DK", 18, "nnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"DO", 28, "ccccnnnnnnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"EE", 20, "nnnnnnnnnnnnnnnn", 0, 2, 0, 0},
    {"EG", 29, "nnnnnnnnnnnnnnnnnnnnnnnnn", 0, 4, 4, 4},
    {"ES", 24, "nnnnnnnnnnnnnnnnnnnn", 0, 4, 4, 4},
    {"FI", 18, "nnnnnnnnnnnnnn", 0, 3, 0, 0},
    {"FK", 18, "aannnnnnnnnnnn", 0, 2, 0, 0},
    {"FO", 18, "nnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"FR", 27, "nnnnnnnnnncccccccccccnn", 0, 5, 0, 0},
    {"GB", 22, "aaaannnnnnnnnnnnnn", 0, 4, 4, 6},
    {"GE", 22, "aannnnnnnnnnnnnnnn", 0, 2, 0, 0},
    {"GI", 23, "aaaaccccccccccccccc", 0, 4, 0, 0},
    {"GL", 18, "nnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"GR", 27, "nnnnnnncccccccccccccccc", 0, 3, 3, 4},
    {"GT", 28, "cccccccccccccccccccccccc", 0, 4, 0, 0},
    {"HN", 28, "aaaannnnnnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"HR", 21, "nnnnnnnnnnnnnnnnn", 0, 7, 0, 0},
    {"HU", 28, "nnnnnnnnnnnnnnnnnnnnnnnn", 0, 3, 3, 4},
    {"IE", 22, "aaaannnnnnnnnnnnnn", 0, 4, 4, 6},
    {"IL", 23, "nnnnnnnnnnnnnnnnnnn", 0, 3, 3, 3},
    {"IQ", 23, "aaaannnnnnnnnnnnnnn", 0, 4, 4, 3},
    {"IS", 26, "nnnnnnnnnnnnnnnnnnnnnn", 0, 2, 2, 2},
    {"IT", 27, "annnnnnnnnncccccccccccc", 1, 5, 6, 5},
    {"JO", 30, "aaaannnncccccccccccccccccc", 0, 4, 4, 4},
    {"KW", 30, "aaaacccccccccccccccccccccc", 0, 4, 0, 0},
    {"KZ", 20, "nnnccccccccccccc", 0, 3, 0, 0},
    {"LB", 28, "nnnncccccccccccccccccccc", 0, 4, 0, 0},
    {"LC", 32, "aaaacccccccccccccccccccccccc", 0, 4, 0, 0},
    {"LI", 21, "nnnnncccccccccccc", 0, 5, 0, 0},
    {"LT", 20, "nnnnnnnnnnnnnnnn", 0, 5, 0, 0},
    {"LU", 20, "nnnccccccccccccc", 0, 3, 0, 0},
    {"LV", 21, "aaaaccccccccccccc", 0, 4, 0, 0},
    {"LY", 25, "nnnnnnnnnnnnnnnnnnnnn", 0, 3, 3, 3},
    {"MC", 27, "nnnnnnnnnncccccccccccnn", 0, 5, 5, 5},
    {"MD", 24, "cccccccccccccccccccc", 0, 2, 0, 0},
    {"ME", 22, "nnnnnnnnnnnnnnnnnn", 0, 3, 0, 0},
    {"MK", 19, "nnnccccccccccnn", 0, 3, 0, 0},
    {"MN", 20, "nnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"MR", 27, "nnnnnnnnnnnnnnnnnnnnnnn", 0, 5, 5, 5},
    {"MT", 31, "aaaannnnncccccccccccccccccc", 0, 4, 4, 5},
    {"MU", 30, "aaaannnnnnnnnnnnnnnnnnnaaa", 0, 6, 6, 2},
    {"NI", 28, "aaaannnnnnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"NL", 18, "aaaannnnnnnnnn", 0, 4, 0, 0},
    {"NO", 15, "nnnnnnnnnnn", 0, 4, 0, 0},
    {"OM", 23, "nnncccccccccccccccc", 0, 3, 0, 0},
    {"PK", 24, "aaaacccccccccccccccc", 0, 4, 0, 0},
    {"PL", 28, "nnnnnnnnnnnnnnnnnnnnnnnn", 0, 8, 0, 0},
    {"PS", 29, "aaaaccccccccccccccccccccc", 0, 4, 0, 0},
    {"PT", 25, "nnnnnnnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"QA", 29, "aaaaccccccccccccccccccccc", 0, 4, 0, 0},
    {"RO", 24, "aaaacccccccccccccccc", 0, 4, 0, 0},
    {"RS", 22, "nnnnnnnnnnnnnnnnnn", 0, 3, 0, 0},
    {"RU", 33, "nnnnnnnnnnnnnnccccccccccccccc", 0, 9, 9, 5},
    {"SA", 24, "nncccccccccccccccccc", 0, 2, 0, 0},
    {"SC", 31, "aaaannnnnnnnnnnnnnnnnnnnaaa", 0, 6, 6, 2},
    {"SD", 18, "nnnnnnnnnnnnnn", 0, 2, 0, 0},
    {"SE", 24, "nnnnnnnnnnnnnnnnnnnn", 0, 3, 0, 0},
    {"SI", 19, "nnnnnnnnnnnnnnn", 0, 5, 0, 0},
    {"SK", 24, "nnnnnnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"SM", 27, "annnnnnnnnncccccccccccc", 1, 5, 6, 5},
    {"SO", 23, "nnnnnnnnnnnnnnnnnnn", 0, 4, 4, 3},
    {"ST", 25, "nnnnnnnnnnnnnnnnnnnnn", 0, 4, 4, 4},
    {"SV", 28, "aaaannnnnnnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"TL", 23, "nnnnnnnnnnnnnnnnnnn", 0, 3, 0, 0},
    {"TN", 24, "nnnnnnnnnnnnnnnnnnnn", 0, 2, 2, 3},
    {"TR", 26, "nnnnnncccccccccccccccc", 0, 5, 0, 0},
    {"UA", 29, "nnnnnnccccccccccccccccccc", 0, 6, 0, 0},
    {"VA", 22, "nnnnnnnnnnnnnnnnnn", 0, 3, 0, 0},
    {"VG", 24, "aaaannnnnnnnnnnnnnnn", 0, 4, 0, 0},
    {"XK", 20, "nnnnnnnnnnnnnnnn", 0, 2, 2, 2},
    {"YE", 30, "aaaannnncccccccccccccccccc", 0, 4, 4, 4},
};

inline constexpr auto BY_CODE = letter_pairs::make_index(IBAN_REGISTRY, &Country::code);

// The registry entry stored under exactly these bytes, or nullptr.
constexpr const Country* find(std::string_view code) noexcept {
  return letter_pairs::find(IBAN_REGISTRY, BY_CODE, code);
}

// The IBAN length of every pair of letters A-Z, 0 where no country has
// the pair: the look-up and the length test of a compact IBAN in one load.
inline constexpr std::array<std::uint8_t, letter_pairs::PAIRS> LENGTH_BY_PAIR = [] {
  std::array<std::uint8_t, letter_pairs::PAIRS> lengths{};
  for (const Country& country : IBAN_REGISTRY) lengths[letter_pairs::index(country.code)] = country.length;
  return lengths;
}();

// The length of an IBAN of the country whose code is the two bytes a and
// b, or 0 where they are not a registry code.
constexpr std::size_t length_of(char a, char b) noexcept {
  const unsigned first = static_cast<unsigned char>(a) - unsigned{'A'};
  const unsigned second = static_cast<unsigned char>(b) - unsigned{'A'};
  return first < 26 && second < 26 ? LENGTH_BY_PAIR[first * 26 + second] : 0;
}

// The longest IBAN of any country.
inline constexpr std::size_t MAX_LENGTH = [] {
  std::size_t longest = 0;
  for (const Country& country : IBAN_REGISTRY) longest = country.length > longest ? country.length : longest;
  return longest;
}();

static_assert(std::size(IBAN_REGISTRY) == 89 && MAX_LENGTH == 33);
static_assert([] {
  for (const Country& c : IBAN_REGISTRY) {
    if (c.bban.size() + 4 != c.length) return false;
    for (char k : c.bban)
      if (k != 'n' && k != 'a' && k != 'c') return false;
    if (c.bank_start + c.bank_length > c.bban.size()) return false;
    if (c.branch_start + c.branch_length > c.bban.size()) return false;
  }
  return true;
}());
static_assert(find("DE")->length == 22 && find("RU")->length == 33 && find("NO")->length == 15);
static_assert(length_of('D', 'E') == 22 && length_of('N', 'O') == 15 && length_of('Z', 'Z') == 0 &&
              length_of('d', 'e') == 0 && length_of('@', 'E') == 0 && length_of('D', '[') == 0);
static_assert(find("de") == nullptr && find("D") == nullptr && find("DEU") == nullptr && find("ZZ") == nullptr);

}  // namespace norvalt::data::iban_registry

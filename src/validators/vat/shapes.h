#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "data/letter_pairs.h"
#include "text/words.h"
#include "validators/vat/national.h"

// The national rules of vat::validate as data: for each prefix and each
// length of the compact number that can pass, what each byte of the part
// may be and which check digits it carries. One test reads them for every
// country alike, with no branch on the country, so a column of mixed
// countries costs no mispredicted jump per number. The rules in <cc>.cpp
// stay the reference: the fuzz target and the tests hold the two to the
// same verdicts.
namespace norvalt::validators::vat::shapes {

// The check digits of a country, each a weighted sum of the part's digits
// taken modulo a small number, whose remainder asks for a check value.
enum class Check : unsigned char {
  None,
  Belgium,     // 97 - (first eight mod 97) in the last two digits
  Finland,     // mod 11, weights 7 9 10 5 8 4 2, 11 - r in the last digit
  France,      // (12 + 3 * (SIREN mod 97)) mod 97 in a key of two digits
  Greece,      // mod 11 over powers of two, r (10 as 0) in the last digit
  Italy,       // Luhn
  Poland,      // mod 11, weights 6 5 7 2 3 4 5 6 7, r in the last digit
  Portugal,    // mod 11, weights 9 to 2, 11 - r (0 below 2) in the last digit
  Commercial,  // GB: weighted mod 97, the total or the total + 55 a multiple of 97
  Government,  // GB: GD or HA, 8888, three digits and their remainder mod 97
};

// One line of the table: a prefix, the pattern of its part at one length
// (d a digit, n a digit but 0, a capital letter, x either, any other byte itself) and its
// check. An alternative pattern may differ in the bytes it fixes among the
// first eight of the number; refused is a beginning of the part no number has.
struct Shape {
  std::string_view prefix;
  std::string_view pattern;
  Check check = Check::None;
  std::string_view alternative = {};
  std::string_view refused = {};
};

inline constexpr Shape SHAPES[] = {
    {"AT", "Udddddddd"},
    {"BE", "0ddddddddd", Check::Belgium, "1ddddddddd"},
    {"BG", "ddddddddd"},
    {"BG", "dddddddddd"},
    {"CY", "dddddddda", Check::None, {}, "12"},
    {"CZ", "dddddddd"},
    {"CZ", "ddddddddd"},
    {"CZ", "dddddddddd"},
    {"DE", "ddddddddd"},
    {"DK", "dddddddd"},
    {"EE", "ddddddddd"},
    {"EL", "ddddddddd", Check::Greece},
    {"ES", "xdddddddx"},
    {"FI", "dddddddd", Check::Finland},
    {"FR", "xxddddddddd", Check::France},
    {"GB", "GDddd", Check::None, "HAddd"},
    {"GB", "ddddddddd", Check::Commercial, {}, "000000000"},
    {"GB", "GD8888ddddd", Check::Government, "HA8888ddddd"},
    {"GB", "dddddddddddd", Check::Commercial, {}, "000000000"},
    {"GR", "ddddddddd", Check::Greece},
    {"HR", "ddddddddddd"},
    {"HU", "dddddddd"},
    {"IE", "dxddddda"},
    {"IE", "dddddddaa"},
    {"IT", "ddddddddddd", Check::Italy},
    {"LT", "ddddddddd"},
    {"LT", "dddddddddddd"},
    {"LU", "dddddddd"},
    {"LV", "ddddddddddd"},
    {"MT", "dddddddd"},
    {"NL", "dddddddddBdd"},
    {"PL", "dddddddddd", Check::Poland},
    {"PT", "ddddddddd", Check::Portugal},
    {"RO", "dd"},
    {"RO", "ddd"},
    {"RO", "dddd"},
    {"RO", "ddddd"},
    {"RO", "dddddd"},
    {"RO", "ddddddd"},
    {"RO", "dddddddd"},
    {"RO", "ddddddddd"},
    {"RO", "dddddddddd"},
    {"SE", "dddddddddd01"},
    {"SI", "nddddddd"},
    {"SK", "dddddddddd"},
};

// The longest compact number the two words of the test cover.
inline constexpr std::size_t MAX_LENGTH = 16;

// A line of SHAPES as the test reads it. The number of n bytes is read as
// two words: w0, its first eight bytes, and w1, its last eight (for n
// below 8, w0 is its first four and its last four, and w1 is w0 again);
// each mask has 0x80 (or 0xFF) at the bytes of a word it concerns. Byte b
// of a word is its (8 * b)th to (8 * b + 7)th bits, as text::load8 reads.
struct Entry {
  // Per byte of a word, 0x80 - the least byte it may be and 0x7F - the
  // most: a byte b of seven bits is in range when b + least sets its top
  // bit and b + most does not. Bytes outside the part take any value.
  std::uint64_t least[2]{}, most[2]{};
  // What every number reads, on the first cache line with the ranges.
  bool more = false;          // a test besides the ranges applies: the gap, the given or refused bytes, a check
  std::uint8_t expected = 0;  // the row of EXPECTED, 0 for a number with no check
  std::string_view country;   // the code reported for the prefix
  std::uint8_t modulus = 97;
  std::uint8_t tens_at = 0, units_at = 0, tens = 0,
               units = 0;   // the check value: tens * d[tens_at] + units * d[units_at]
  std::uint32_t magic = 0;  // 2^32 / modulus + 1
  // The same for the gap between digits and capitals, where a byte that may
  // be either must not fall (0 and 0x7F elsewhere, which no byte is in).
  std::uint64_t gap_least[2]{}, gap_most[2]{};
  std::uint64_t fixed_mask = 0, fixed = 0, fixed_alternative = 0;  // bytes of w0 given two ways
  std::uint64_t refused_mask[2]{}, refused[2]{};                   // a beginning refused
  std::uint64_t weights[4]{};        // the weights of the digits of w0 and w1, four 16-bit lanes, high lane first
  std::uint64_t doubled[2]{};        // Luhn: digits whose double loses 9 from 5 on
  std::uint64_t skip_if_letter = 0;  // in w0: a letter there waives the check (France)
};

inline constexpr std::uint8_t NONE = 0xFF;  // no check value fits the remainder

// Every weighted sum stays below this, where the remainders by the magic
// multiplier are exact (checked below).
inline constexpr std::uint32_t MAX_SUM = 8192;

// Per check (by its enum value), each remainder's check value, or NONE.
inline constexpr std::size_t ROWS = 10;
consteval std::array<std::array<std::uint8_t, 97>, ROWS> make_expected() {
  std::array<std::array<std::uint8_t, 97>, ROWS> rows{};
  for (auto& row : rows) row.fill(NONE);
  for (unsigned r = 0; r < 97; ++r) {
    if (r < 11) {
      rows[unsigned(Check::Greece)][r] = static_cast<std::uint8_t>(r == 10 ? 0 : r);
      rows[unsigned(Check::Finland)][r] = static_cast<std::uint8_t>(r == 0 ? 0 : r == 1 ? NONE : 11 - r);
      rows[unsigned(Check::Poland)][r] = static_cast<std::uint8_t>(r == 10 ? NONE : r);
      rows[unsigned(Check::Portugal)][r] = static_cast<std::uint8_t>(r < 2 ? 0 : 11 - r);
    }
    rows[unsigned(Check::Belgium)][r] = static_cast<std::uint8_t>(97 - r);
    rows[unsigned(Check::France)][r] = static_cast<std::uint8_t>((12 + 3 * r) % 97);
    rows[unsigned(Check::Government)][r] = static_cast<std::uint8_t>(r);
  }
  // 55 more than a multiple of 97 leaves 42
  rows[unsigned(Check::Commercial)][0] = rows[unsigned(Check::Commercial)][42] = 0;
  rows[unsigned(Check::None)][0] = rows[unsigned(Check::Italy)][0] = 0;
  return rows;
}
inline constexpr auto EXPECTED = make_expected();

// What a check reads, by the place of each digit in the part.
struct CheckRule {
  std::array<std::uint16_t, 12> weights{};
  std::uint8_t modulus = 97;
  std::uint16_t doubled = 0;         // Luhn: places doubled
  std::uint16_t skip_if_letter = 0;  // places where a letter waives the check
  int tens_at = -1, units_at = -1;   // places of the check value's digits
};

consteval std::uint16_t power_of_ten_mod_97(int k) {
  unsigned v = 1;
  for (int i = 0; i < k; ++i) v = v * 10 % 97;
  return static_cast<std::uint16_t>(v);
}

consteval CheckRule rule_of(Check check, std::size_t m) {
  CheckRule rule;
  const auto set = [&](std::initializer_list<std::uint16_t> weights) {
    std::size_t i = 0;
    for (std::uint16_t w : weights) rule.weights[i++] = w;
  };
  switch (check) {
    case Check::None: break;
    case Check::Belgium:
      for (int i = 0; i < 8; ++i) rule.weights[i] = power_of_ten_mod_97(7 - i);
      rule.tens_at = 8, rule.units_at = 9;
      break;
    case Check::Finland: set({7, 9, 10, 5, 8, 4, 2}), rule.modulus = 11, rule.units_at = 7; break;
    case Check::France:
      for (int i = 0; i < 9; ++i) rule.weights[2 + i] = power_of_ten_mod_97(8 - i);
      rule.tens_at = 0, rule.units_at = 1, rule.skip_if_letter = 0b11;
      break;
    case Check::Greece: set({256, 128, 64, 32, 16, 8, 4, 2}), rule.modulus = 11, rule.units_at = 8; break;
    case Check::Italy:
      // From the right: the check digit as it is, the one before it doubled, and so on.
      for (std::size_t i = 0; i < m; ++i) {
        const bool twice = (m - 1 - i) % 2 == 1;
        rule.weights[i] = twice ? 2 : 1;
        if (twice) rule.doubled |= static_cast<std::uint16_t>(1u << i);
      }
      rule.modulus = 10;
      break;
    case Check::Poland: set({6, 5, 7, 2, 3, 4, 5, 6, 7}), rule.modulus = 11, rule.units_at = 9; break;
    case Check::Portugal: set({9, 8, 7, 6, 5, 4, 3, 2}), rule.modulus = 11, rule.units_at = 8; break;
    case Check::Commercial: set({8, 7, 6, 5, 4, 3, 2, 10, 1}); break;
    case Check::Government:
      rule.weights[6] = 100, rule.weights[7] = 10, rule.weights[8] = 1;
      rule.tens_at = 9, rule.units_at = 10;
      break;
  }
  return rule;
}

// Which byte of the number (n bytes) byte b of word w stands for.
constexpr std::size_t place(std::size_t n, int w, std::size_t b) noexcept {
  if (n < 8) return b < 4 ? b : n - 8 + b;
  return w == 0 ? b : n - 8 + b;
}

consteval bool is_class(char c) { return c == 'd' || c == 'n' || c == 'a' || c == 'x'; }

consteval Entry make_entry(const Shape& shape) {
  const std::size_t m = shape.pattern.size(), n = m + 2;
  if (m < 2 || n > MAX_LENGTH) throw "a part of 2 to 14 bytes";
  if (!shape.alternative.empty() && shape.alternative.size() != m) throw "an alternative of the same length";
  Entry e;
  const CheckRule rule = rule_of(shape.check, m);
  bool owned[MAX_LENGTH] = {};
  std::size_t differing = 0;
  bool adjacent_alone = false;
  for (std::size_t i = 0; i < shape.alternative.size(); ++i)
    if (shape.alternative[i] != shape.pattern[i]) {
      ++differing;
      adjacent_alone = shape.alternative[i] - shape.pattern[i] == 1 || shape.pattern[i] - shape.alternative[i] == 1;
    }
  adjacent_alone = adjacent_alone && differing == 1;
  for (int w = 0; w < 2; ++w) {
    for (std::size_t b = 0; b < 8; ++b) {
      const std::size_t at = place(n, w, b);
      const auto put = [&](std::uint64_t& word, unsigned value) { word |= std::uint64_t{value} << (8 * b); };
      // Any byte of seven bits: the prefix is tested by its own table.
      unsigned least = 0, most = 0x7F, gap_least = 0x80, gap_most = 0x7F;       // the gap: none
      if (at < 2) least = most = static_cast<unsigned char>(shape.prefix[at]);  // the prefix itself
      if (at >= 2) {
        const std::size_t i = at - 2;
        const char c = shape.pattern[i];
        const char alternative = shape.alternative.empty() ? c : shape.alternative[i];
        if (is_class(c) != is_class(alternative) || (is_class(c) && c != alternative))
          throw "an alternative differs in a class";
        if (c == 'd') {
          least = '0', most = '9';
        } else if (c == 'n') {
          least = '1', most = '9';
        } else if (c == 'a') {
          least = 'A', most = 'Z';
        } else if (c == 'x') {
          least = '0', most = 'Z', gap_least = '9' + 1, gap_most = 'A' - 1;
        } else {
          if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) ||
              !((alternative >= '0' && alternative <= '9') || (alternative >= 'A' && alternative <= 'Z')))
            throw "a pattern byte that is neither digit nor letter";
          least = static_cast<unsigned char>(c < alternative ? c : alternative);
          most = static_cast<unsigned char>(c < alternative ? alternative : c);
          // Two neighbours alone (0 or 1) are their range; any other two are given.
          if (c != alternative && !(n < 8 && w == 1) && !adjacent_alone) {  // below 8 bytes w1 is w0 again
            if (w != 0 || at >= 8) throw "an alternative differs past the first word";
            e.fixed_mask |= std::uint64_t{0xFF} << (8 * b);
            put(e.fixed, static_cast<unsigned char>(c));
            put(e.fixed_alternative, static_cast<unsigned char>(alternative));
          }
        }
        if (i < shape.refused.size()) {
          e.refused_mask[w] |= std::uint64_t{0xFF} << (8 * b);
          put(e.refused[w], static_cast<unsigned char>(shape.refused[i]));
        }
        const std::uint64_t high = std::uint64_t{0x80} << (8 * b);
        if (w == 0 && (rule.skip_if_letter >> i & 1)) e.skip_if_letter |= high;
        // A byte read by both words is weighed once; below 8 bytes w1 is w0 again.
        if (!owned[at] && !(n < 8 && w == 1)) {
          owned[at] = true;
          const std::size_t lane_word = 2 * static_cast<std::size_t>(w) + b % 2, lane = b / 2;
          if (rule.weights[i] != 0 && !(c == 'd' || c == 'n' || (c >= '0' && c <= '9')))
            throw "a weight on a byte not a digit";
          e.weights[lane_word] |= std::uint64_t{rule.weights[i]} << (16 * (3 - lane));
          if (rule.doubled >> i & 1) e.doubled[w] |= high;
        }
      }
      put(e.least[w], 0x80 - least), put(e.most[w], 0x7F - most);
      put(e.gap_least[w], 0x80 - gap_least), put(e.gap_most[w], 0x7F - gap_most);
    }
  }
  for (std::size_t at = 2; at < n; ++at)
    if (!owned[at]) throw "a byte no word reads";
  if (shape.refused.empty()) {
    // Refuses nothing: the first byte, a capital, is never NUL.
    e.refused_mask[0] = 0xFF, e.refused[0] = 0, e.refused_mask[1] = 0, e.refused[1] = 0;
  }
  e.more = !shape.refused.empty() || (!shape.alternative.empty() && !adjacent_alone) ||
           shape.pattern.find('x') != std::string_view::npos || shape.check != Check::None;
  e.country = shape.prefix == "EL" ? std::string_view("GR") : shape.prefix;
  // No 16-bit lane of the products may carry into the next: 15 is the
  // largest value a byte's low nibble gives.
  unsigned total = 0;
  for (std::uint64_t word : e.weights) {
    unsigned sum = 0;
    for (int lane = 0; lane < 4; ++lane) sum += static_cast<unsigned>(word >> (16 * lane) & 0xFFFF);
    if (15 * sum >= 0x10000) throw "weights too large for their lanes";
    total += sum;
  }
  if (15 * total + MAX_LENGTH >= MAX_SUM) throw "a sum past the exact remainders";
  e.modulus = rule.modulus;
  e.magic = static_cast<std::uint32_t>((std::uint64_t{1} << 32) / rule.modulus + 1);
  e.expected = static_cast<std::uint8_t>(shape.check);
  const auto check_place = [&](int i) { return static_cast<std::uint8_t>(i < 0 ? 0 : i + 2); };
  e.tens_at = check_place(rule.tens_at), e.units_at = check_place(rule.units_at);
  e.tens = rule.tens_at < 0 ? 0 : 10, e.units = rule.units_at < 0 ? 0 : 1;
  return e;
}

// Entry 0 passes nothing: no byte is at least 0x80 (and of seven bits).
inline constexpr std::size_t ENTRY_COUNT = std::size(SHAPES) + 1;
consteval std::array<Entry, ENTRY_COUNT> make_entries() {
  std::array<Entry, ENTRY_COUNT> entries{};
  entries[0].most[0] = entries[0].most[1] = entries[0].gap_most[0] = entries[0].gap_most[1] = 0x7F7F7F7F7F7F7F7F;
  for (std::size_t i = 0; i < std::size(SHAPES); ++i) entries[i + 1] = make_entry(SHAPES[i]);
  return entries;
}
inline constexpr auto ENTRIES = make_entries();

// Per pair of first bytes and length of the number, the entry of its
// shape, 0 where none passes: one load from the first two bytes and the
// length. A pair is read by the low five bits of each byte, which tell
// capitals apart; the entry's ranges then hold both bytes to its prefix
// itself. A length of 16 has no shape, so lengths are read mod 16. Every
// prefix of vat::validate has a shape, or the build stops.
constexpr std::size_t row_of(unsigned char first, unsigned char second) noexcept {
  return static_cast<std::size_t>(first & 0x1F) << 5 | (second & 0x1F);
}
using ByPair = std::array<std::array<std::uint8_t, 16>, 32 * 32>;
consteval ByPair make_by_pair() {
  ByPair table{};
  for (std::size_t i = 0; i < std::size(SHAPES); ++i) {
    bool listed = false;
    for (const Prefix& p : PREFIXES) listed = listed || (p.prefix == SHAPES[i].prefix && p.lenient);
    if (!listed) throw "a shape of a prefix vat::validate does not know";
    const std::size_t n = SHAPES[i].pattern.size() + 2;
    if (n >= 16) throw "a number of 16 bytes or more";
    std::uint8_t& entry = table[row_of(static_cast<unsigned char>(SHAPES[i].prefix[0]),
                                       static_cast<unsigned char>(SHAPES[i].prefix[1]))][n];
    if (entry != 0) throw "two shapes of one prefix and length";
    entry = static_cast<std::uint8_t>(i + 1);
  }
  for (const Prefix& p : PREFIXES) {
    bool shaped = false;
    for (const Shape& shape : SHAPES) shaped = shaped || shape.prefix == p.prefix;
    if (p.lenient && !shaped) throw "a prefix of vat::validate without a shape";
  }
  return table;
}
inline constexpr ByPair ENTRY_BY_PAIR = make_by_pair();

// The remainders come out exact for every sum the weights can make.
static_assert([] {
  for (unsigned modulus : {10u, 11u, 97u}) {
    const auto magic = static_cast<std::uint32_t>((std::uint64_t{1} << 32) / modulus + 1);
    for (std::uint32_t s = 0; s < MAX_SUM; ++s)
      if (s - modulus * static_cast<std::uint32_t>((std::uint64_t{s} * magic) >> 32) != s % modulus) return false;
  }
  return true;
}());

}  // namespace norvalt::validators::vat::shapes

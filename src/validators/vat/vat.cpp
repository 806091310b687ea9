#include "validators/vat/vat.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "data/letter_pairs.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/words.h"
#include "validators/pipeline.h"
#include "validators/vat/national.h"

namespace norvalt::validators::vat {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

// Every pair of letters to 1 + its place in PREFIXES, or 0 for none (a
// prefix of the strict form alone is none here): the dispatch is one load,
// whatever the prefix.
constexpr auto BY_PAIR = [] {
  auto index = data::letter_pairs::make_index(PREFIXES, &Prefix::prefix);
  for (const Prefix& p : PREFIXES)
    if (!p.lenient) index[data::letter_pairs::index(p.prefix)] = 0;
  return index;
}();

constexpr const Prefix* find_prefix(unsigned char first, unsigned char second) noexcept {
  const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
  return data::letter_pairs::find(PREFIXES, BY_PAIR, std::string_view(pair, 2));
}

constexpr bool known_country(unsigned char first, unsigned char second) noexcept {
  // By the slot rather than the record's address: comparing an address in
  // the table with null is not a constant expression under -fsanitize=null.
  const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
  const std::string_view code(pair, 2);
  if (!data::letter_pairs::is_pair(code)) return false;
  const std::uint8_t slot = BY_PAIR[data::letter_pairs::index(code)];
  // A prefix that names its own country; EL only stands in for GR.
  return slot != 0 && PREFIXES[slot - 1].country == PREFIXES[slot - 1].prefix;
}

// The national rules that are a shape alone, digits only at one of a few
// lengths of the national part: the verdict on a compact number reads them
// from this table, with no call and no loop over the part. The fuzz target
// holds the verdict to the rules themselves.
struct DigitsOnly {
  std::string_view prefix;
  std::uint32_t lengths;  // bit m: a part of m digits passes
};
constexpr std::uint32_t lengths(std::initializer_list<unsigned> ms) {
  std::uint32_t bits = 0;
  for (unsigned m : ms) bits |= std::uint32_t{1} << m;
  return bits;
}
constexpr DigitsOnly DIGITS_ONLY[] = {
    {"BG", lengths({9, 10})},
    {"CZ", lengths({8, 9, 10})},
    {"DE", lengths({9})},
    {"DK", lengths({8})},
    {"EE", lengths({9})},
    {"HR", lengths({11})},
    {"HU", lengths({8})},
    {"LT", lengths({9, 12})},
    {"LU", lengths({8})},
    {"LV", lengths({11})},
    {"MT", lengths({8})},
    {"SK", lengths({10})},
    {"RO", lengths({2, 3, 4, 5, 6, 7, 8, 9, 10})},
};

// Every pair of letters to the lengths of its digits-only rule, 0 for a
// prefix with a rule of its own (or none).
constexpr auto DIGITS_ONLY_BY_PAIR = [] {
  std::array<std::uint32_t, data::letter_pairs::PAIRS> table{};
  for (const DigitsOnly& d : DIGITS_ONLY) table[data::letter_pairs::index(d.prefix)] = d.lengths;
  return table;
}();

// The shortest and longest compact numbers of the one-pass verdict: two
// words, from the third byte and ending at the last, cover the part.
constexpr std::size_t ONE_PASS_MIN = 10, ONE_PASS_MAX = 18;

using text::all_digits8;

// The tests of a compact number in their order: the first it fails, or none.
// Inline (constexpr), so the verdict runs it without a call.
constexpr std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() < 4) return ErrorKind::InvalidLength;
  const auto first = static_cast<unsigned char>(compact[0]);
  const auto second = static_cast<unsigned char>(compact[1]);
  if (!text::is_upper(first) || !text::is_upper(second)) return ErrorKind::InvalidCountry;
  const Prefix* prefix = find_prefix(first, second);
  if (prefix != nullptr && prefix->rule(compact.substr(2))) return std::nullopt;
  const std::string_view country = prefix != nullptr ? prefix->country : compact.substr(0, 2);
  return known_country(country[0], country[1]) ? ErrorKind::InvalidStructure : ErrorKind::UnsupportedCountry;
}

// The valid result, from the compact text that passed every test (so its
// prefix is listed).
ValidationResult build(const types::InlineString& compact) noexcept {
  const std::string_view number = compact.as_str();
  const Prefix* prefix = find_prefix(static_cast<unsigned char>(number[0]), static_cast<unsigned char>(number[1]));
  return ValidationResult::valid(compact, compact,
                                 types::details::Vat{.country = types::Code<2>::from(prefix->country)});
}

static_assert(known_country('G', 'R') && known_country('A', 'T') && known_country('S', 'K'));
static_assert(!known_country('E', 'L') && !known_country('C', 'H') && !known_country('N', 'O') &&
              !known_country('X', 'I'));
static_assert(!known_country('a', 't') && !known_country('[', 'A') && !known_country('@', 'Z'));

// The verdict on a number that is its own compact text, of a length the
// words cover; nothing for any other text, which takes the pipeline. A
// digits-only rule needs no compaction test: its digits and the two
// capitals of the prefix are the whole text.
std::optional<bool> one_pass_verdict(std::string_view input) noexcept {
  const std::size_t n = input.size();
  if (n < ONE_PASS_MIN || n > ONE_PASS_MAX) return std::nullopt;
  const auto first = static_cast<unsigned char>(input[0]), second = static_cast<unsigned char>(input[1]);
  if (!text::is_upper(first) || !text::is_upper(second)) return std::nullopt;
  const std::size_t pair = static_cast<std::size_t>(first - 'A') * 26 + (second - 'A');
  const std::uint8_t slot = BY_PAIR[pair];
  if (slot == 0) return std::nullopt;
  if (const std::uint32_t digit_lengths = DIGITS_ONLY_BY_PAIR[pair]; digit_lengths != 0) {
    if (!all_digits8(text::load8(input.data() + 2)) || !all_digits8(text::load8(input.data() + n - 8)))
      return std::nullopt;
    return (digit_lengths >> (n - 2) & 1) != 0;
  }
  if (!COMPACT.is_compact(input)) return std::nullopt;
  return PREFIXES[slot - 1].rule(input.substr(2));
}

}  // namespace

bool is_known_country(unsigned char first, unsigned char second) noexcept { return known_country(first, second); }

bool is_valid(std::string_view input) noexcept {
  if (const std::optional<bool> verdict = one_pass_verdict(input)) return *verdict;
  return pipeline::verdict<COMPACT, test>(input);
}

ValidationResult validate(std::string_view input) noexcept {
  // A valid compact number is built from the input as it stands; a refused
  // one takes the pipeline, which names its error.
  if (one_pass_verdict(input).value_or(false)) {
    types::InlineString compact;
    compact.append(input);
    return build(compact);
  }
  return pipeline::result<COMPACT, test, build>(input);
}

}  // namespace norvalt::validators::vat

#include "validators/vat/vat.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

#include "data/letter_pairs.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "text/words.h"
#include "validators/pipeline.h"
#include "validators/vat/national.h"
#include "validators/vat/shapes.h"
#include "validators/vat/vat_internal.h"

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
// A listed prefix that fails its rule is a structure error: each reports a known country.
static_assert([] {
  for (const Prefix& p : PREFIXES)
    if (p.lenient && !known_country(static_cast<unsigned char>(p.country[0]), static_cast<unsigned char>(p.country[1])))
      return false;
  return true;
}());
// Two bytes that are not capitals read the slot of AA, which has none.
static_assert(BY_PAIR[0] == 0);

// The compaction below is COMPACT's, for the short texts it does without a
// call: separators dropped, small letters folded, every other byte kept.
static_assert(text::CODE_RULE.drop == text::SEPARATORS && text::CODE_RULE.fold == text::Fold::Upper &&
              text::CODE_RULE.keep == text::Keep::Any);
// Per byte: the byte as kept (folded), and 0x100 where it is kept.
constexpr auto BYTES = [] {
  std::array<std::uint16_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b)
    t[b] = static_cast<std::uint16_t>(text::to_upper(static_cast<unsigned char>(b)) |
                                      (text::SEPARATORS.find(static_cast<char>(b)) == std::string_view::npos) << 8);
  return t;
}();

// Texts up to this long are compacted here; a longer one (which may reach
// the 255th kept byte) takes the pipeline.
constexpr std::size_t SHORT_TEXT = 64;

// The hot tests, inlined where the compiler supports asking for it.
#if defined(__GNUC__)
#define NORVALT_VAT_INLINE [[gnu::always_inline]] inline
#define NORVALT_VAT_OUTLINE [[gnu::noinline]]
#else
#define NORVALT_VAT_INLINE inline
#define NORVALT_VAT_OUTLINE
#endif

constexpr std::uint64_t ONES = 0x0101010101010101, HIGH = 0x8080808080808080;

// The check digits of a number that has the entry's shape.
NORVALT_VAT_INLINE bool check_holds(const shapes::Entry& e, const char* c, std::uint64_t w0,
                                    std::uint64_t w1) noexcept {
  // The weighted sum of the digits: the even and the odd bytes of each
  // word, each in four 16-bit lanes, times their weights, high lane first,
  // leave the sum in the product's high lane.
  constexpr std::uint64_t EVEN = 0x000F000F000F000F;  // a digit's value is its low nibble
  std::uint32_t sum = static_cast<std::uint32_t>(((w0 & EVEN) * e.weights[0]) >> 48) +
                      static_cast<std::uint32_t>(((w0 >> 8 & EVEN) * e.weights[1]) >> 48) +
                      static_cast<std::uint32_t>(((w1 & EVEN) * e.weights[2]) >> 48) +
                      static_cast<std::uint32_t>(((w1 >> 8 & EVEN) * e.weights[3]) >> 48);
  // Luhn: a doubled digit of 5 or more adds 2d - 9, which is 2d + 1 mod 10.
  const auto from_five = [](std::uint64_t w) { return (w + ONES * (0x80 - '5')) & HIGH; };
  sum += static_cast<std::uint32_t>(
      ((((from_five(w0) & e.doubled[0]) >> 7) + ((from_five(w1) & e.doubled[1]) >> 7)) * ONES) >> 56);
  const std::uint32_t remainder = sum - e.modulus * static_cast<std::uint32_t>((std::uint64_t{sum} * e.magic) >> 32);
  const auto digit = [&](std::size_t i) { return static_cast<std::uint32_t>(c[i] & 0x0F); };
  const std::uint32_t value = e.tens * digit(e.tens_at) + e.units * digit(e.units_at);
  // A letter in France's key waives its check.
  const bool letter_key = ((w0 + ONES * (0x80 - 'A')) & e.skip_if_letter) != 0;
  return (shapes::EXPECTED[e.expected][remainder] == value) | letter_key;
}

// The entry a number passes, or nullptr; ranged: its every byte was in
// its entry's range, so it is its own compact text (no range holds a
// separator or a small letter).
struct Passed {
  const shapes::Entry* entry;
  bool ranged;
};

// The tests of a number of 4 to 16 bytes: every byte in the range its
// entry gives (by its first two bytes and its length), with no branch on
// the country; then, where the entry has them, the gap, the bytes given
// two ways, the beginning refused and its check digits.
NORVALT_VAT_INLINE Passed passes(const char* c, std::size_t n) noexcept {
  const shapes::Entry& e = shapes::ENTRIES[shapes::ENTRY_BY_PAIR[shapes::row_of(
      static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]))][n & 15]];
  std::uint64_t w0, w1;
  if (n >= 8) {
    w0 = text::load8(c), w1 = text::load8(c + n - 8);
  } else {
    w0 = w1 = text::load4(c) | std::uint64_t{text::load4(c + n - 4)} << 32;
  }
  // Every sum of a byte of seven bits stays in its byte; a byte of eight
  // bits fails the last term, whatever it carried.
  const std::uint64_t in_range =
      (w0 + e.least[0]) & ~(w0 + e.most[0]) & (w1 + e.least[1]) & ~(w1 + e.most[1]) & ~(w0 | w1) & HIGH;
  if (in_range != HIGH) return {nullptr, false};
  if (!e.more) return {&e, true};
  const std::uint64_t in_gap =
      ((w0 + e.gap_least[0]) & ~(w0 + e.gap_most[0])) | ((w1 + e.gap_least[1]) & ~(w1 + e.gap_most[1]));
  const std::uint64_t given = w0 & e.fixed_mask;
  const bool refused = ((w0 & e.refused_mask[0]) == e.refused[0]) & ((w1 & e.refused_mask[1]) == e.refused[1]);
  if (((in_gap & HIGH) != 0) | ((given != e.fixed) & (given != e.fixed_alternative)) | refused) return {nullptr, true};
  return {check_holds(e, c, w0, w1) ? &e : nullptr, true};  // with no check, every sum is 0, which row 0 asks for
}

// The compact text of a short input, in out (room for SHORT_TEXT bytes): its length.
std::size_t compact_short(std::string_view input, char* out) noexcept {
  const auto* in = reinterpret_cast<const unsigned char*>(input.data());
  const std::size_t n = input.size();
  std::size_t kept = 0, i = 0;
  // Two bytes a step: half the loop's own count and test.
  for (; i + 2 <= n; i += 2) {
    const std::uint16_t a = BYTES[in[i]], b = BYTES[in[i + 1]];
    out[kept] = static_cast<char>(a);
    kept += a >> 8;
    out[kept] = static_cast<char>(b);
    kept += b >> 8;
  }
  if (i < n) {
    const std::uint16_t a = BYTES[in[i]];
    out[kept] = static_cast<char>(a);
    kept += a >> 8;
  }
  return kept;
}

// Where the tests of a text end: the entry its compact text passes (or
// nullptr), or an error found before the prefix (a compact text too
// short), or the pipeline for a long text.
enum class Path : unsigned char { Read, TooShort, Long };
struct Judged {
  Path path;
  const shapes::Entry* entry;
  const char* compact;
  std::size_t size;
};

// The tests on a text that is not its own compact text (or too short or
// too long for the words), compacted into buffer where it is short enough.
// A compact number of 4 to 16 bytes never gets here: is_valid and validate
// test it as it stands.
NORVALT_VAT_INLINE Judged judge_compacted(std::string_view input, char (&buffer)[SHORT_TEXT]) noexcept {
  std::size_t n = input.size();
  if (n < 4) return {Path::TooShort, nullptr, nullptr, 0};  // nor can its compact text be long enough
  if (n > SHORT_TEXT) return {Path::Long, nullptr, nullptr, 0};
  n = compact_short(input, buffer);
  if (n < 4) return {Path::TooShort, nullptr, nullptr, 0};
  return {Path::Read, n <= shapes::MAX_LENGTH ? passes(buffer, n).entry : nullptr, buffer, n};
}

// The result on a compact text that passed the tests as entry, or failed them.
NORVALT_VAT_INLINE ValidationResult answer(const char* compact, std::size_t size, const shapes::Entry* entry) noexcept {
  // One result, written in the caller's place on every path.
  ValidationResult result;
  if (entry == nullptr) {
    const unsigned first = static_cast<unsigned char>(compact[0]) - 'A';
    const unsigned second = static_cast<unsigned char>(compact[1]) - 'A';
    result.error = first >= 26 || second >= 26    ? ErrorKind::InvalidCountry
                   : BY_PAIR[first * 26 + second] ? ErrorKind::InvalidStructure
                                                  : ErrorKind::UnsupportedCountry;
  } else {
    result.is_valid = true;
    types::copy_bytes(result.compact.storage(), compact, size);
    result.compact.set_size(size);
    types::copy_bytes(result.formatted.storage(), compact, size);
    result.formatted.set_size(size);
    result.details = types::details::Vat{.country = types::Code<2>::from(entry->country)};
  }
  return result;
}

// A text past SHORT_TEXT bytes, by the pipeline: a function of its own, so
// that its frame (the compaction's 254 bytes) is not every short text's.
NORVALT_VAT_OUTLINE ValidationResult validate_long(std::string_view input) noexcept {
  return pipeline::result<COMPACT, test, build>(input);
}
NORVALT_VAT_OUTLINE bool is_valid_long(std::string_view input) noexcept {
  return pipeline::verdict<COMPACT, test>(input);
}

// The result on a text that is not a compact number of 4 to 16 bytes.
NORVALT_VAT_OUTLINE ValidationResult validate_compacted(std::string_view input) noexcept {
  if (input.size() - 4 <= shapes::MAX_LENGTH - 4 && COMPACT.is_compact(input))
    return answer(input.data(), input.size(), nullptr);
  char buffer[SHORT_TEXT];
  const Judged judged = judge_compacted(input, buffer);
  if (judged.path == Path::Long) [[unlikely]]
    return validate_long(input);
  if (judged.path == Path::TooShort) return ValidationResult::invalid(ErrorKind::InvalidLength);
  return answer(judged.compact, judged.size, judged.entry);
}

// The verdict on a text that is not a compact number of 4 to 16 bytes.
NORVALT_VAT_OUTLINE bool is_valid_compacted(std::string_view input) noexcept {
  if (input.size() - 4 <= shapes::MAX_LENGTH - 4 && COMPACT.is_compact(input)) return false;
  char buffer[SHORT_TEXT];
  const Judged judged = judge_compacted(input, buffer);
  if (judged.path == Path::Long) [[unlikely]]
    return is_valid_long(input);
  return judged.entry != nullptr;
}

}  // namespace

bool is_known_country(unsigned char first, unsigned char second) noexcept { return known_country(first, second); }

ValidationResult validate_by_rules(std::string_view input) noexcept {
  return pipeline::result<COMPACT, test, build>(input);
}

bool is_valid(std::string_view input) noexcept {
  // A compact number takes no frame for the compaction.
  const std::size_t n = input.size();
  if (n - 4 <= shapes::MAX_LENGTH - 4) {
    const Passed passed = passes(input.data(), n);
    if (passed.entry != nullptr || passed.ranged) return passed.entry != nullptr;
  }
  return is_valid_compacted(input);
}

ValidationResult validate(std::string_view input) noexcept {
  // A compact number is answered from the input, with no frame for the compaction.
  const std::size_t n = input.size();
  if (n - 4 <= shapes::MAX_LENGTH - 4) {
    const Passed passed = passes(input.data(), n);
    if (passed.entry != nullptr || passed.ranged) return answer(input.data(), n, passed.entry);
  }
  return validate_compacted(input);
}

}  // namespace norvalt::validators::vat

#undef NORVALT_VAT_INLINE
#undef NORVALT_VAT_OUTLINE

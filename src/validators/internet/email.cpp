#include "validators/internet/email.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ascii.h"
#include "text/processor.h"
#include "text/words.h"
#include "validators/internet/email_internal.h"

#ifdef NORVALT_X86_VECTORS
#include <immintrin.h>
#endif

namespace norvalt::validators::email {
namespace {

using types::ErrorKind;
using types::ValidationResult;

using ByteTable = std::array<bool, 256>;

consteval ByteTable table_of(bool (*member)(unsigned char)) {
  ByteTable table{};
  for (unsigned b = 0; b < 256; ++b) table[b] = member(static_cast<unsigned char>(b));
  return table;
}

constexpr bool contains(std::string_view set, unsigned char b) {
  return set.find(static_cast<char>(b)) != std::string_view::npos;
}

// The characters a local part may hold unquoted; the full stop is judged apart.
constexpr ByteTable LOCAL_CHARS =
    table_of([](unsigned char b) { return text::is_alnum(b) || contains("!#$%&'*+-/=?^_`{|}~", b); });
// The characters of a domain label; the full stop separates labels.
constexpr ByteTable DOMAIN_CHARS = table_of([](unsigned char b) { return text::is_alnum(b) || b == '-'; });
// White space refused at either end; the vertical tab is not among it.
constexpr ByteTable END_SPACE = table_of([](unsigned char b) { return contains(" \t\n\f\r", b); });

consteval std::size_t count(const ByteTable& table) {
  std::size_t n = 0;
  for (bool member : table) n += member;
  return n;
}
static_assert(count(LOCAL_CHARS) == 81 && count(DOMAIN_CHARS) == 63 && count(END_SPACE) == 5);
static_assert(!LOCAL_CHARS['.'] && !LOCAL_CHARS['@'] && !DOMAIN_CHARS['.'] && !END_SPACE['\v']);

constexpr std::size_t MIN_LENGTH = 3;
constexpr std::size_t MAX_LENGTH = 254;
constexpr std::size_t MAX_LOCAL = 64;
constexpr std::size_t MAX_LABEL = 63;

constexpr bool in(const ByteTable& table, char c) noexcept { return table[static_cast<unsigned char>(c)]; }

}  // namespace

// One test after another, each with its own exits: the code of a failure.
std::optional<ErrorKind> test(std::string_view input) noexcept {
  const std::size_t n = input.size();
  if (n < MIN_LENGTH || n > MAX_LENGTH) return ErrorKind::InvalidLength;
  if (in(END_SPACE, input.front()) || in(END_SPACE, input.back())) return ErrorKind::InvalidStructure;

  // Local part: up to the first @.
  std::size_t at = 0;
  for (;; ++at) {
    if (at == n) return ErrorKind::InvalidStructure;
    const char c = input[at];
    if (c == '.') {
      if (at == 0 || input[at - 1] == '.') return ErrorKind::InvalidStructure;
    } else if (c == '@') {
      break;
    } else if (!in(LOCAL_CHARS, c)) {
      return ErrorKind::InvalidCharset;
    }
  }
  if (at == 0 || input[at - 1] == '.') return ErrorKind::InvalidStructure;
  if (at > MAX_LOCAL) return ErrorKind::InvalidLength;
  if (at == n - 1) return ErrorKind::InvalidStructure;

  // Domain: labels between full stops.
  const std::size_t domain_start = at + 1;
  std::size_t label_start = domain_start;
  for (std::size_t i = domain_start; i < n; ++i) {
    const char c = input[i];
    if (c == '.') {
      if (i == label_start) return ErrorKind::InvalidStructure;
      if (i - label_start > MAX_LABEL) return ErrorKind::InvalidLength;
      if (input[i - 1] == '-') return ErrorKind::InvalidStructure;
      label_start = i + 1;
    } else if (!in(DOMAIN_CHARS, c)) {
      return ErrorKind::InvalidCharset;
    } else if (c == '-' && i == label_start) {
      return ErrorKind::InvalidStructure;
    }
  }
  const std::string_view last_label = input.substr(label_start);
  if (last_label.empty()) return ErrorKind::InvalidStructure;
  if (last_label.size() > MAX_LABEL) return ErrorKind::InvalidLength;
  if (input.back() == '-' || label_start == domain_start) return ErrorKind::InvalidStructure;
  if (text::all_digits(last_label)) return ErrorKind::InvalidStructure;
  return std::nullopt;
}

namespace {

// What one pass needs of a byte, as bits placed so that one shift of the
// previous byte's class lines up each pair the rules refuse: ".." ".-" "-."
// in a domain, ".." in a local part. (A hyphen may begin or end an atom.)
enum Class : std::uint8_t {
  ALLOWED = 1,      // a character of the part, or a full stop
  STOP = 2,         // a full stop
  HYPHEN = 4,       // meets a STOP shifted: ".-"
  STOP_AFTER = 8,   // a full stop again, meets a HYPHEN shifted: "-."
  STOP_AGAIN = 16,  // a full stop again, meets a STOP_AFTER shifted: ".."
  OTHER = 32,       // not a digit
};
constexpr unsigned REFUSED_PAIRS = HYPHEN | STOP_AFTER | STOP_AGAIN;
constexpr unsigned ANY_STOP = STOP | STOP_AFTER | STOP_AGAIN;

using ClassTable = std::array<std::uint8_t, 256>;

consteval ClassTable classes_of(const ByteTable& chars, bool hyphen_rules) {
  ClassTable table{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned c = 0;
    if (chars[b] || b == '.') c |= ALLOWED;
    if (b == '.') c |= ANY_STOP;
    if (b == '-' && hyphen_rules) c |= HYPHEN;
    if (!text::is_digit(static_cast<unsigned char>(b))) c |= OTHER;
    table[b] = static_cast<std::uint8_t>(c);
  }
  return table;
}
constexpr ClassTable LOCAL_CLASSES = classes_of(LOCAL_CHARS, false);
constexpr ClassTable DOMAIN_CLASSES = classes_of(DOMAIN_CHARS, true);

}  // namespace

std::size_t one_pass(std::string_view input) noexcept {
  const std::size_t n = input.size();
  if (n < MIN_LENGTH || n > MAX_LENGTH) return 0;
  const std::size_t at = input.find('@');
  if (at == std::string_view::npos || at == 0 || at > MAX_LOCAL) return 0;
  const std::size_t domain_length = n - at - 1;
  // A label may be too long only in a domain this long: rare, so the tests
  // in order judge it rather than a count in the loop.
  if (domain_length > MAX_LABEL) return test(input) ? 0 : at + 1;

  // Each byte's class folded in with no branch on the bytes: where a full
  // stop falls in a column of addresses is a coin toss for the predictor.
  // The @ counts as a full stop on either side: ".@" and "@." and "@-" are
  // refused pairs. A second @ is not ALLOWED in the domain.
  const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
  unsigned all = ALLOWED;
  unsigned pairs = 0;
  unsigned previous = ANY_STOP;
  for (std::size_t i = 0; i < at; ++i) {
    const unsigned c = LOCAL_CLASSES[bytes[i]];
    all &= c;
    pairs |= c & (previous << 1);
    previous = c;
  }
  pairs |= (previous & STOP) << 1;
  previous = ANY_STOP;
  // The last full stop and the last byte not a digit: the last label is
  // digits only when they are the same.
  std::size_t last_stop = at;
  std::size_t last_other = at;
  for (std::size_t i = at + 1; i < n; ++i) {
    const unsigned c = DOMAIN_CLASSES[bytes[i]];
    all &= c;
    pairs |= c & (previous << 1);
    previous = c;
    last_stop = (c & STOP) ? i : last_stop;
    last_other = (c & OTHER) ? i : last_other;
  }
  const bool valid = (all & ALLOWED) && (pairs & REFUSED_PAIRS) == 0 && (previous & (STOP | HYPHEN)) == 0 &&
                     last_stop != at && last_other != last_stop;
  return valid ? at + 1 : 0;
}

namespace {

// The classes of the masks pass, as bits of a byte's class: the @ is in
// neither part's set, and a byte above '9' in a label is a letter.
enum MaskClass : std::uint8_t {
  IN_LOCAL = 1,     // a character of the local part, or a full stop
  IN_DOMAIN = 2,    // a character of a label, or a full stop
  A_STOP = 4,       // a full stop
  A_HYPHEN = 8,     // a hyphen
  AN_AT = 16,       // an @
  ABOVE_NINE = 32,  // a byte from ':' to 0x7F, as the signed compare of the vector pass finds it
};

consteval ClassTable mask_classes() {
  ClassTable table{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned c = 0;
    if (LOCAL_CHARS[b] || b == '.') c |= IN_LOCAL;
    if (DOMAIN_CHARS[b] || b == '.') c |= IN_DOMAIN;
    if (b == '.') c |= A_STOP;
    if (b == '-') c |= A_HYPHEN;
    if (b == '@') c |= AN_AT;
    if (b > '9' && b < 0x80) c |= ABOVE_NINE;
    table[b] = static_cast<std::uint8_t>(c);
  }
  return table;
}
constexpr ClassTable MASK_CLASSES = mask_classes();

// Bit i of each mask for byte i of an address of at most 64 bytes; no bit
// at or past its length.
struct Masks {
  std::uint64_t local = 0, domain = 0, stops = 0, hyphens = 0, at_signs = 0, above_nine = 0;
  bool operator==(const Masks&) const = default;
};

Masks masks_scalar(std::string_view input) noexcept {
  Masks m;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const unsigned c = MASK_CLASSES[static_cast<unsigned char>(input[i])];
    const auto bit = [&](unsigned cls) { return static_cast<std::uint64_t>((c & cls) != 0) << i; };
    m.local |= bit(IN_LOCAL);
    m.domain |= bit(IN_DOMAIN);
    m.stops |= bit(A_STOP);
    m.hyphens |= bit(A_HYPHEN);
    m.at_signs |= bit(AN_AT);
    m.above_nine |= bit(ABOVE_NINE);
  }
  return m;
}

using Mask = std::uint64_t;

// The bits of the first n bytes, for n from 1 to 64.
constexpr Mask used_bits(std::size_t n) noexcept { return ~Mask{0} >> (64 - n); }

// The tests of one_pass on the masks of an address of 3 to 64 bytes, where
// no local part or label can be too long; no branch but the answer's.
constexpr std::size_t judge(std::size_t n, const Masks& m) noexcept {
  const Mask used = used_bits(n);
  const Mask last = Mask{1} << (n - 1);
  // The first @: every byte before it of the local part; none, and the
  // domain is empty.
  const Mask at_bit = m.at_signs & (0 - m.at_signs);
  const Mask before = at_bit - 1;
  const Mask domain = used & ~((at_bit << 1) - 1);
  const Mask stops = m.stops & domain;
  // The @ separates like a full stop; a later one is not in the domain's set.
  const Mask separators = m.stops | at_bit;
  const Mask hyphens = m.hyphens & domain;
  Mask bad = before & ~m.local;
  bad |= domain & ~m.domain;
  bad |= separators & ((separators << 1) | 1 | last);
  bad |= hyphens & ((separators << 1) | (separators >> 1) | last);
  // The last label is not all digits when the domain's highest byte that is
  // a full stop or not a digit is not a full stop: as numbers, the mask of
  // letters and hyphens is then above the mask of full stops.
  const Mask others = (m.above_nine | m.hyphens) & domain;
  const bool valid = bad == 0 && stops != 0 && others > stops;
  return valid ? static_cast<std::size_t>(std::countr_zero(at_bit)) + 1 : 0;
}

// The code the tests in order give an address of 3 to 64 bytes that the
// masks refuse: the first failure by position, as they meet it.
ErrorKind code_of(std::string_view input, const Masks& m) noexcept {
  const std::size_t n = input.size();
  if (in(END_SPACE, input.front()) || in(END_SPACE, input.back())) return ErrorKind::InvalidStructure;
  const Mask used = used_bits(n);
  const Mask last = Mask{1} << (n - 1);
  const Mask outside_local = used & ~m.local;
  const Mask first_outside = outside_local & (0 - outside_local);
  const Mask before = (first_outside - 1) & used;
  // A full stop first or after another, before the first byte outside the
  // local part's set (or anywhere, when there is none).
  if (m.stops & ((m.stops << 1) | 1) & before) return ErrorKind::InvalidStructure;
  if (first_outside == 0) return ErrorKind::InvalidStructure;
  if ((first_outside & m.at_signs) == 0) return ErrorKind::InvalidCharset;
  const Mask at_bit = first_outside;
  if (at_bit == 1 || (m.stops & (at_bit >> 1)) || at_bit == last) return ErrorKind::InvalidStructure;
  const Mask domain = used & ~((at_bit << 1) - 1);
  const Mask separators = m.stops | at_bit;
  const Mask refused_byte = domain & ~m.domain;
  const Mask label_start = separators << 1;
  const Mask misplaced = domain & ((m.stops & (label_start | (m.hyphens << 1))) | (m.hyphens & label_start));
  const Mask first = (refused_byte | misplaced) & (0 - (refused_byte | misplaced));
  // Every test past the domain's bytes gives the structure's code.
  return (first & refused_byte) ? ErrorKind::InvalidCharset : ErrorKind::InvalidStructure;
}

// The masks' verdict, and the code of a failure.
struct Judged {
  std::size_t start;
  ErrorKind error;  // when start is 0
};

constexpr Judged judge_with_code(std::string_view input, const Masks& m) noexcept {
  const std::size_t start = judge(input.size(), m);
  return {start, start != 0 ? ErrorKind::InvalidStructure : code_of(input, m)};
}

// Both texts of a valid address whose domain starts at start: the compact
// one a copy, the formatted one the domain folded to lower case.
void write_texts(std::string_view input, std::size_t start, char* compact, char* formatted) noexcept {
  const std::size_t n = input.size();
  types::copy_bytes(compact, input.data(), n);
  types::copy_bytes(formatted, input.data(), start);
  text::copy_lower(formatted + start, input.data() + start, n - start);
}

#ifdef NORVALT_X86_VECTORS

#define NORVALT_SSSE3_INLINE __attribute__((target("ssse3"), always_inline)) inline

using Shuffle = std::array<std::array<std::uint8_t, 16>, 17>;
constexpr std::uint8_t ZERO = 0x80;  // a shuffle's index that gives 0

// The last r bytes of a text, loaded as the sixteen that end where it ends,
// moved down to the block's start with zeros after them.
consteval Shuffle tail_shuffles() {
  Shuffle table{};
  for (unsigned r = 0; r <= 16; ++r)
    for (unsigned j = 0; j < 16; ++j) table[r][j] = static_cast<std::uint8_t>(j < r ? j + 16 - r : ZERO);
  return table;
}
// A text of n < 16 bytes loaded as two words that overlap (eight bytes from
// either end, or four for n < 8), its bytes put in their places.
consteval Shuffle short_shuffles() {
  Shuffle table{};
  for (unsigned n = 0; n <= 16; ++n)
    for (unsigned j = 0; j < 16; ++j) {
      const unsigned word = n >= 8 ? 8 : 4;
      unsigned from = ZERO;
      if (j < n) from = n < 4 || j < word ? j : j + 2 * word - n;
      table[n][j] = static_cast<std::uint8_t>(from);
    }
  return table;
}
alignas(16) constexpr Shuffle TAIL_SHUFFLES = tail_shuffles();
alignas(16) constexpr Shuffle SHORT_SHUFFLES = short_shuffles();

// For each low nibble, the bit of each high nibble 2-7 whose byte is in a
// set of printable ASCII bytes; every other high nibble looks up bit 0.
consteval std::array<std::uint8_t, 16> by_low_nibble(std::uint8_t cls) {
  std::array<std::uint8_t, 16> table{};
  for (unsigned b = 0x20; b < 0x80; ++b)
    if (MASK_CLASSES[b] & cls) table[b & 15] = static_cast<std::uint8_t>(table[b & 15] | (1u << (b >> 4)));
  return table;
}
alignas(16) constexpr std::array<std::uint8_t, 16> LOCAL_BY_LOW = by_low_nibble(IN_LOCAL);
alignas(16) constexpr std::array<std::uint8_t, 16> DOMAIN_BY_LOW = by_low_nibble(IN_DOMAIN);
static_assert(!(MASK_CLASSES[0] & (IN_LOCAL | IN_DOMAIN | A_STOP | A_HYPHEN | AN_AT | ABOVE_NINE)));

NORVALT_SSSE3_INLINE __m128i load16(const void* p) noexcept { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

// The members of a set among sixteen bytes: the low nibble picks the set's
// bits for the high nibbles, and a member's own high nibble's bit is among them.
NORVALT_SSSE3_INLINE __m128i members(const std::array<std::uint8_t, 16>& by_low, __m128i low, __m128i high) noexcept {
  const __m128i hit = _mm_and_si128(_mm_shuffle_epi8(load16(by_low.data()), low), high);
  return _mm_cmpeq_epi8(hit, high);
}

NORVALT_SSSE3_INLINE Mask bits(__m128i v, unsigned offset) noexcept {
  return static_cast<Mask>(static_cast<unsigned>(_mm_movemask_epi8(v))) << offset;
}

// Sixteen bytes' classes added to the masks at bit offset (0, 16, 32 or 48).
NORVALT_SSSE3_INLINE void add_block(Masks& m, __m128i x, unsigned offset) noexcept {
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i high_bit = _mm_setr_epi8(1, 1, 4, 8, 16, 32, 64, static_cast<char>(0x80), 1, 1, 1, 1, 1, 1, 1, 1);
  const __m128i low = _mm_and_si128(x, nibble);
  const __m128i high = _mm_shuffle_epi8(high_bit, _mm_and_si128(_mm_srli_epi16(x, 4), nibble));
  m.local |= bits(members(LOCAL_BY_LOW, low, high), offset);
  m.domain |= bits(members(DOMAIN_BY_LOW, low, high), offset);
  m.stops |= bits(_mm_cmpeq_epi8(x, _mm_set1_epi8('.')), offset);
  m.hyphens |= bits(_mm_cmpeq_epi8(x, _mm_set1_epi8('-')), offset);
  m.at_signs |= bits(_mm_cmpeq_epi8(x, _mm_set1_epi8('@')), offset);
  m.above_nine |= bits(_mm_cmpgt_epi8(x, _mm_set1_epi8('9')), offset);
}

alignas(16) constexpr char NO_BYTES[16] = {};

// Block k of the text, bytes 16k to 16k + 15, with zeros past its end: the
// sixteen bytes that end where the block's share of the text ends, moved
// down. A block past the end reads zeros. No branch: where an address ends
// is a coin toss in a column.
NORVALT_SSSE3_INLINE __m128i block(const char* p, std::size_t n, std::size_t k) noexcept {
  const std::size_t start = 16 * k;
  const std::size_t rest = n <= start ? 0 : n - start < 16 ? n - start : 16;
  const char* from = rest == 0 ? NO_BYTES : p + start + rest - 16;
  return _mm_shuffle_epi8(load16(from), load16(TAIL_SHUFFLES[rest].data()));
}

// The first block of a text of at least 3 bytes: eight bytes from the start
// and eight that end at byte 16 or at the text's end (four and four under 8).
NORVALT_SSSE3_INLINE __m128i first_block(const char* p, std::size_t n) noexcept {
  if (n >= 8) [[likely]] {
    const std::size_t head = n < 16 ? n : 16;
    const __m128i words =
        _mm_set_epi64x(static_cast<long long>(text::load8(p + head - 8)), static_cast<long long>(text::load8(p)));
    return _mm_shuffle_epi8(words, load16(SHORT_SHUFFLES[head].data()));
  }
  __m128i words;
  if (n >= 4) {
    words = _mm_cvtsi64_si128(static_cast<long long>(text::load4(p) | std::uint64_t{text::load4(p + n - 4)} << 32));
  } else {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    words = _mm_cvtsi32_si128(static_cast<int>(b[0] | b[1] << 8 | b[2] << 16));
  }
  return _mm_shuffle_epi8(words, load16(SHORT_SHUFFLES[n].data()));
}

// The masks of a text of 3 to 64 bytes, sixteen bytes a step; no load
// reads past the text. The first 48 bytes with no branch on the length,
// which in a column varies from one address to the next.
NORVALT_SSSE3_INLINE Masks masks_ssse3(std::string_view input) noexcept {
  const std::size_t n = input.size();
  const char* p = input.data();
  Masks m;
  add_block(m, first_block(p, n), 0);
  add_block(m, block(p, n, 1), 16);
  add_block(m, block(p, n, 2), 32);
  if (n > 48) add_block(m, block(p, n, 3), 48);
  return m;
}

#undef NORVALT_SSSE3_INLINE

#define NORVALT_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

// The pass's constants as rows of 32 bytes, each one load (built in a
// register, one takes two or three instructions).
struct alignas(32) Row {
  std::array<std::uint8_t, 32> bytes{};
};
consteval Row twice(const std::array<std::uint8_t, 16>& lane) {
  Row row;
  for (unsigned i = 0; i < 32; ++i) row.bytes[i] = lane[i % 16];
  return row;
}
consteval Row every(std::uint8_t b) { return twice({b, b, b, b, b, b, b, b, b, b, b, b, b, b, b, b}); }
consteval Row counting(std::uint8_t from) {
  Row row;
  for (unsigned i = 0; i < 32; ++i) row.bytes[i] = static_cast<std::uint8_t>(from + i);
  return row;
}
enum RowName : std::size_t {
  LOCAL_ROW,
  DOMAIN_ROW,
  HIGH_BIT_ROW,
  NIBBLE_ROW,
  STOP_ROW,
  HYPHEN_ROW,
  AT_ROW,
  NINE_ROW,
  BEFORE_A_ROW,
  AFTER_Z_ROW,
  CASE_BIT_ROW,
  FIRST_INDEX_ROW,
  SECOND_INDEX_ROW,
};
constexpr Row ROWS[] = {
    twice(LOCAL_BY_LOW), twice(DOMAIN_BY_LOW), twice({1, 1, 4, 8, 16, 32, 64, 0x80, 1, 1, 1, 1, 1, 1, 1, 1}),
    every(0x0F),         every('.'),           every('-'),
    every('@'),          every('9'),           every('A' - 1),
    every('Z' + 1),      every(0x20),          counting(0),
    counting(32),
};

// The rows read through a pointer the compiler does not follow (this code
// is GCC's or Clang's only): it folds a known row back into a broadcast.
NORVALT_AVX2_INLINE const Row* rows() noexcept {
  const Row* rows = ROWS;
  asm("" : "+r"(rows));
  return rows;
}

NORVALT_AVX2_INLINE __m256i row(const Row* rows, RowName name) noexcept {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(rows[name].bytes.data()));
}

NORVALT_AVX2_INLINE __m256i members(__m256i by_low, __m256i low, __m256i high) noexcept {
  const __m256i hit = _mm256_and_si256(_mm256_shuffle_epi8(by_low, low), high);
  return _mm256_cmpeq_epi8(hit, high);
}

NORVALT_AVX2_INLINE Mask bits(__m256i v, unsigned offset) noexcept {
  return static_cast<Mask>(static_cast<unsigned>(_mm256_movemask_epi8(v))) << offset;
}

// Two blocks' classes at once, one in each lane, added at bit offset 0 or
// 32; the blocks' bytes as one register.
NORVALT_AVX2_INLINE __m256i add_blocks(Masks& m, __m128i first, __m128i second, unsigned offset) noexcept {
  const __m256i x = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
  const Row* r = rows();
  const __m256i nibble = row(r, NIBBLE_ROW);
  const __m256i low = _mm256_and_si256(x, nibble);
  const __m256i high = _mm256_shuffle_epi8(row(r, HIGH_BIT_ROW), _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble));
  m.local |= bits(members(row(r, LOCAL_ROW), low, high), offset);
  m.domain |= bits(members(row(r, DOMAIN_ROW), low, high), offset);
  m.stops |= bits(_mm256_cmpeq_epi8(x, row(r, STOP_ROW)), offset);
  m.hyphens |= bits(_mm256_cmpeq_epi8(x, row(r, HYPHEN_ROW)), offset);
  m.at_signs |= bits(_mm256_cmpeq_epi8(x, row(r, AT_ROW)), offset);
  m.above_nine |= bits(_mm256_cmpgt_epi8(x, row(r, NINE_ROW)), offset);
  return x;
}

// The same masks, thirty-two bytes a step; the text's bytes kept in
// bytes[0] (0-31) and bytes[1] (32-63, when there are more than 32), with
// zeros past its end.
NORVALT_AVX2_INLINE Masks masks_avx2(std::string_view input, __m256i (&bytes)[2]) noexcept {
  const std::size_t n = input.size();
  const char* p = input.data();
  Masks m;
  bytes[0] = add_blocks(m, first_block(p, n), block(p, n, 1), 0);
  if (n > 32) bytes[1] = add_blocks(m, block(p, n, 2), block(p, n, 3), 32);
  return m;
}

NORVALT_AVX2_INLINE Masks masks_avx2(std::string_view input) noexcept {
  __m256i bytes[2];
  return masks_avx2(input, bytes);
}

// Thirty-two bytes of a valid address into both texts, those of the domain
// (past the @ at index at) folded to lower case in the formatted one.
NORVALT_AVX2_INLINE void write_both(__m256i x, __m256i index, __m256i at, char* compact, char* formatted) noexcept {
  const Row* r = rows();
  const __m256i in_domain = _mm256_cmpgt_epi8(index, at);
  const __m256i capital =
      _mm256_and_si256(_mm256_cmpgt_epi8(x, row(r, BEFORE_A_ROW)), _mm256_cmpgt_epi8(row(r, AFTER_Z_ROW), x));
  const __m256i fold = _mm256_and_si256(_mm256_and_si256(capital, in_domain), row(r, CASE_BIT_ROW));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(compact), x);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(formatted), _mm256_or_si256(x, fold));
}

#undef NORVALT_AVX2_INLINE

__attribute__((target("ssse3"))) Masks masks_by_ssse3(std::string_view input) noexcept { return masks_ssse3(input); }
__attribute__((target("avx2"))) Masks masks_by_avx2(std::string_view input) noexcept { return masks_avx2(input); }

// Each pass's two answers, the masks built and judged in one function.
__attribute__((target("ssse3"))) std::size_t verdict_ssse3(std::string_view input) noexcept {
  return judge(input.size(), masks_ssse3(input));
}
__attribute__((target("ssse3"))) Judged with_code_ssse3(std::string_view input, char* compact,
                                                        char* formatted) noexcept {
  const Judged judged = judge_with_code(input, masks_ssse3(input));
  if (judged.start != 0) write_texts(input, judged.start, compact, formatted);
  return judged;
}
__attribute__((target("avx2"))) std::size_t verdict_avx2(std::string_view input) noexcept {
  return judge(input.size(), masks_avx2(input));
}
__attribute__((target("avx2"))) Judged with_code_avx2(std::string_view input, char* compact, char* formatted) noexcept {
  __m256i bytes[2];
  const Judged judged = judge_with_code(input, masks_avx2(input, bytes));
  if (judged.start == 0) return judged;
  // Both texts from the registers the masks were made of: whole rows of 32
  // bytes, which the texts' storage holds (zeros past the end unread).
  const Row* r = rows();
  const __m256i at = _mm256_set1_epi8(static_cast<char>(judged.start - 1));
  write_both(bytes[0], row(r, FIRST_INDEX_ROW), at, compact, formatted);
  if (input.size() > 32) write_both(bytes[1], row(r, SECOND_INDEX_ROW), at, compact + 32, formatted + 32);
  return judged;
}

Masks masks_by(Pass pass, std::string_view input) noexcept {
  using Way = Masks (*)(std::string_view) noexcept;
  return text::processor::by_pass<Way>(pass, &masks_scalar, &masks_by_ssse3, &masks_by_avx2)(input);
}

#else

Masks masks_by(Pass, std::string_view input) noexcept { return masks_scalar(input); }

#endif

constexpr std::size_t MAX_MASKED = 64;

bool masked(std::size_t n) noexcept { return n - MIN_LENGTH <= MAX_MASKED - MIN_LENGTH; }

// A first look at the first eight bytes, before any pass over the whole:
// a first byte outside the local part's set, or a full stop after a full
// stop, fails the tests in order within those bytes, which then cost them
// no more than this.
bool refused_at_once(std::string_view input) noexcept {
  if (!in(LOCAL_CHARS, input[0])) return true;
  if (input.size() < 8) return false;
  // 0x80 in each byte that is a full stop, exactly (no borrow between bytes).
  constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7F, STOPS = 0x2E2E2E2E2E2E2E2E;
  const std::uint64_t x = text::load8(input.data()) ^ STOPS;
  const std::uint64_t stops = ~(((x & LOW7) + LOW7) | x | LOW7);
  return (stops & (stops << 8)) != 0;
}

// Without a vector pass: the one pass, and the tests in order for a code.
std::size_t verdict_scalar(std::string_view input) noexcept { return one_pass(input); }
Judged with_code_scalar(std::string_view input, char* compact, char* formatted) noexcept {
  const std::size_t start = one_pass(input);
  if (start == 0) return {0, test(input).value_or(ErrorKind::InvalidStructure)};
  write_texts(input, start, compact, formatted);
  return {start, ErrorKind::InvalidStructure};
}

// The pass this processor takes for an address the masks hold, decided at
// the first call: later calls go straight to it. Either pass is right, so
// threads racing on the first call need no more than an atomic store.
using Verdict = std::size_t (*)(std::string_view) noexcept;
using WithCode = Judged (*)(std::string_view, char* compact, char* formatted) noexcept;
std::size_t choose_verdict(std::string_view input) noexcept;
Judged choose_with_code(std::string_view input, char* compact, char* formatted) noexcept;
constinit std::atomic<Verdict> VERDICT{&choose_verdict};
constinit std::atomic<WithCode> WITH_CODE{&choose_with_code};

#ifdef NORVALT_X86_VECTORS
std::size_t choose_verdict(std::string_view input) noexcept {
  const Verdict pass = text::processor::best<Verdict>(&verdict_scalar, &verdict_ssse3, &verdict_avx2);
  VERDICT.store(pass, std::memory_order_relaxed);
  return pass(input);
}
Judged choose_with_code(std::string_view input, char* compact, char* formatted) noexcept {
  const WithCode pass = text::processor::best<WithCode>(&with_code_scalar, &with_code_ssse3, &with_code_avx2);
  WITH_CODE.store(pass, std::memory_order_relaxed);
  return pass(input, compact, formatted);
}
#else
std::size_t choose_verdict(std::string_view input) noexcept {
  VERDICT.store(&verdict_scalar, std::memory_order_relaxed);
  return verdict_scalar(input);
}
Judged choose_with_code(std::string_view input, char* compact, char* formatted) noexcept {
  WITH_CODE.store(&with_code_scalar, std::memory_order_relaxed);
  return with_code_scalar(input, compact, formatted);
}
#endif

}  // namespace

std::size_t masks_pass(std::string_view input, Pass pass) noexcept {
  if (!masked(input.size())) return one_pass(input);
  return judge(input.size(), masks_by(pass, input));
}

std::optional<ErrorKind> masks_code(std::string_view input, Pass pass) noexcept {
  if (!masked(input.size())) return test(input);
  const Judged judged = judge_with_code(input, masks_by(pass, input));
  if (judged.start != 0) return std::nullopt;
  return judged.error;
}

bool is_valid(std::string_view input) noexcept {
  if (!masked(input.size())) return one_pass(input) != 0;
  return !refused_at_once(input) && VERDICT.load(std::memory_order_relaxed)(input) != 0;
}

namespace {

// validate with a pass of the processor's for an address the masks hold.
ValidationResult validate_with(std::string_view input, WithCode pass) noexcept {
  // One result, named on every path, so that it is built in the caller's
  // place rather than copied there.
  ValidationResult result;
  const std::size_t n = input.size();
  std::size_t start;
  char* compact = result.compact.storage();
  char* formatted = result.formatted.storage();
  if (masked(n) && !refused_at_once(input)) {
    // The masks give a failure's code too, and a valid address's texts.
    const Judged judged = pass(input, compact, formatted);
    start = judged.start;
    if (start == 0) {
      result.error = judged.error;
      return result;
    }
  } else {
    start = masked(n) ? 0 : one_pass(input);
    if (start == 0) {
      // Only a failure takes the tests in order, for the first code it meets.
      result.error = test(input).value_or(ErrorKind::InvalidStructure);
      return result;
    }
    write_texts(input, start, compact, formatted);
  }
  result.is_valid = true;
  result.compact.set_size(n);
  result.formatted.set_size(n);
  result.details = types::details::Email{.local_length = static_cast<std::uint8_t>(start - 1),
                                         .domain_length = static_cast<std::uint8_t>(n - start)};
  return result;
}

}  // namespace

ValidationResult validate(std::string_view input) noexcept {
  return validate_with(input, WITH_CODE.load(std::memory_order_relaxed));
}

ValidationResult validate_by([[maybe_unused]] Pass pass, std::string_view input) noexcept {
#ifdef NORVALT_X86_VECTORS
  return validate_with(input,
                       text::processor::by_pass<WithCode>(pass, &with_code_scalar, &with_code_ssse3, &with_code_avx2));
#else
  return validate_with(input, &with_code_scalar);
#endif
}

}  // namespace norvalt::validators::email

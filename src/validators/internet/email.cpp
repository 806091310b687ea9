#include "validators/internet/email.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ascii.h"
#include "text/byte_masks.h"
#include "validators/internet/email_internal.h"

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

namespace bm = text::byte_masks;

// The sets of the masks pass, in the order of Set. The @ is in neither part's
// set: the first byte outside LOCAL must be it.
enum Set : std::size_t { LOCAL, DOMAIN, STOPS, HYPHENS, DIGITS, SET_COUNT };
static_assert(SET_COUNT <= bm::MAX_SETS);
constexpr ByteTable LOCAL_OR_STOP = table_of([](unsigned char b) { return LOCAL_CHARS[b] || b == '.'; });
constexpr ByteTable DOMAIN_OR_STOP = table_of([](unsigned char b) { return DOMAIN_CHARS[b] || b == '.'; });
constexpr ByteTable FULL_STOP = table_of([](unsigned char b) { return b == '.'; });
constexpr ByteTable HYPHEN_ONLY = table_of([](unsigned char b) { return b == '-'; });
constexpr ByteTable DIGIT = table_of(text::is_digit);

consteval bm::Sets make_mask_sets() {
  bm::Sets sets;
  sets[LOCAL] = bm::ascii_set(LOCAL_OR_STOP);
  sets[DOMAIN] = bm::ascii_set(DOMAIN_OR_STOP);
  sets[STOPS] = bm::ascii_set(FULL_STOP);
  sets[HYPHENS] = bm::ascii_set(HYPHEN_ONLY);
  sets[DIGITS] = bm::ascii_set(DIGIT);
  return sets;
}
constexpr bm::Sets MASK_SETS = make_mask_sets();

// The tests of one_pass on the masks of an address of 3 to 64 bytes, where
// no local part or label can be too long.
std::size_t judge_masks(std::string_view input, const bm::Masks& m) noexcept {
  using Mask = std::uint64_t;
  const std::size_t n = input.size();
  const Mask used = n == 64 ? ~Mask{0} : (Mask{1} << n) - 1;
  const Mask last = Mask{1} << (n - 1);
  const Mask outside_local = used & ~m[LOCAL];
  if (outside_local == 0) return 0;  // no @
  const auto at = static_cast<unsigned>(std::countr_zero(outside_local));
  if (input[at] != '@') return 0;  // a refused byte before it
  const Mask at_bit = Mask{1} << at;
  const Mask domain = used & ~(at_bit | (at_bit - 1));
  const Mask stops = m[STOPS] & domain;
  if (stops == 0) return 0;  // a domain of one label
  // The @ separates like a full stop; a later one is not in DOMAIN.
  const Mask separators = m[STOPS] | at_bit;
  const Mask hyphens = m[HYPHENS] & domain;
  Mask bad = domain & ~m[DOMAIN];
  bad |= separators & ((separators << 1) | 1 | last);
  bad |= hyphens & ((separators << 1) | (separators >> 1) | last);
  // The last label, past the last full stop, not all digits.
  const auto last_stop = static_cast<unsigned>(63 - std::countl_zero(stops));
  const Mask last_label = used & ~((Mask{2} << last_stop) - 1);
  bad |= (last_label & ~m[DIGITS]) == 0;
  return bad ? 0 : at + 1;
}

// Where the domain starts, or 0: the masks pass for an address that fits
// it where the processor has the vector pass, else the one pass.
std::size_t domain_start(std::string_view input) noexcept {
  const std::size_t n = input.size();
  if (n >= MIN_LENGTH && n <= bm::MAX_LENGTH && bm::vector_pass_available())
    return judge_masks(input, bm::masks_vector(input, MASK_SETS));
  return one_pass(input);
}

}  // namespace

std::size_t masks_pass(std::string_view input, bool vector) noexcept {
  const std::size_t n = input.size();
  if (n < MIN_LENGTH || n > bm::MAX_LENGTH) return one_pass(input);
  if (!vector) return judge_masks(input, bm::masks_scalar(input, MASK_SETS));
  return bm::vector_pass_available() ? judge_masks(input, bm::masks_vector(input, MASK_SETS)) : one_pass(input);
}

bool is_valid(std::string_view input) noexcept { return domain_start(input) != 0; }

ValidationResult validate(std::string_view input) noexcept {
  // One result, named on every path, so that it is built in the caller's
  // place rather than copied there.
  ValidationResult result;
  const std::size_t start = domain_start(input);
  if (start == 0) {
    // Only a failure takes the tests in order, for the first code it meets.
    result.error = test(input).value_or(ErrorKind::InvalidStructure);
    return result;
  }
  // Both texts written in place (n is at most 254): the compact one a copy,
  // the formatted one the domain folded to lower case.
  const std::size_t n = input.size();
  result.is_valid = true;
  char* formatted = result.formatted.storage();
  types::copy_bytes(result.compact.storage(), input.data(), n);
  types::copy_bytes(formatted, input.data(), start);
  text::copy_lower(formatted + start, input.data() + start, n - start);
  result.compact.set_size(n);
  result.formatted.set_size(n);
  result.details = types::details::Email{.local_length = static_cast<std::uint8_t>(start - 1),
                                         .domain_length = static_cast<std::uint8_t>(n - start)};
  return result;
}

}  // namespace norvalt::validators::email

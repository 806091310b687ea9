#include "validators/internet/email.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ascii.h"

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

// The tests of an address, in order: the first one it fails, or none.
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

}  // namespace

bool is_valid(std::string_view input) noexcept { return !test(input); }

ValidationResult validate(std::string_view input) noexcept {
  if (const std::optional<ErrorKind> error = test(input)) return ValidationResult::invalid(*error);
  const std::size_t n = input.size();
  const std::size_t at = input.find('@');
  const std::size_t domain_start = at + 1;

  // n is at most 254, so both texts fit. Written with one count of our own:
  // push stores and reloads each text's length for every byte.
  types::InlineString compact;
  types::InlineString formatted;
  char* compact_bytes = compact.storage();
  char* formatted_bytes = formatted.storage();
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(input[i]);
    compact_bytes[i] = input[i];
    formatted_bytes[i] = static_cast<char>(i > at ? text::to_lower(byte) : byte);
  }
  compact.set_size(n);
  formatted.set_size(n);
  return ValidationResult::valid(compact, formatted,
                                 types::details::Email{.local_length = static_cast<std::uint8_t>(at),
                                                       .domain_length = static_cast<std::uint8_t>(n - domain_start)});
}

}  // namespace norvalt::validators::email

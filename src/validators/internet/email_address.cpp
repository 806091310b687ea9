#include "validators/internet/email_address.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ascii.h"
#include "text/unicode.h"
#include "text/utf8.h"
#include "validators/internet/idna.h"

namespace norvalt::validators::email_address {
namespace {

namespace u = text::unicode;
using types::ErrorKind;
using types::InlineString;
using types::TextSlice;
using types::ValidationResult;

// The longest input read at all: a display name and an address of the
// longest parts, with room to spare.
constexpr std::size_t LONGEST_INPUT = 1024;
constexpr std::size_t MAX_LOCAL = 64;
constexpr std::size_t MAX_ADDRESS = 254;
constexpr std::size_t MAX_LABEL = 63;
constexpr std::size_t MAX_DOMAIN = 253;
constexpr std::size_t CAPACITY = InlineString::CAPACITY;

using ByteTable = std::array<bool, 256>;

consteval ByteTable table_of(bool (*member)(unsigned char)) {
  ByteTable table{};
  for (unsigned b = 0; b < 256; ++b) table[b] = member(static_cast<unsigned char>(b));
  return table;
}
constexpr bool contains(std::string_view set, unsigned char b) {
  return set.find(static_cast<char>(b)) != std::string_view::npos;
}

// atext of RFC 5322; the full stop is judged apart.
constexpr ByteTable ATEXT =
    table_of([](unsigned char b) { return text::is_alnum(b) || contains("!#$%&'*+-/=?^_`{|}~", b); });
constexpr ByteTable LDH = table_of([](unsigned char b) { return text::is_alnum(b) || b == '-'; });
constexpr ByteTable END_SPACE = table_of([](unsigned char b) { return contains(" \t\n\f\r", b); });

constexpr bool in(const ByteTable& table, char c) noexcept { return table[static_cast<unsigned char>(c)]; }

// A text under construction in a fixed buffer; full is remembered, not refused.
template <std::size_t N>
struct Buffer {
  char bytes[N];
  std::size_t size = 0;
  bool overflow = false;
  void push(char c) noexcept {
    if (size == N)
      overflow = true;
    else
      bytes[size++] = c;
  }
  void append(std::string_view text) noexcept {
    for (char c : text) push(c);
  }
  std::string_view view() const noexcept { return {bytes, size}; }
};

// A local part as it will be written, or the first rule it fails.
struct Local {
  std::optional<ErrorKind> error;
  Buffer<CAPACITY> text;
  bool utf8 = false;
};

Local failed_local(ErrorKind error) noexcept {
  Local local;
  local.error = error;
  return local;
}

// The shape of a dot-atom: atoms of atext (and of bytes beyond ASCII, judged
// later) between single full stops.
std::optional<ErrorKind> dot_atom_shape(std::string_view text, bool& utf8) noexcept {
  if (text.empty() || text.front() == '.' || text.back() == '.') return ErrorKind::InvalidStructure;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (text[i - 1] == '.') return ErrorKind::InvalidStructure;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      utf8 = true;
    } else if (!in(ATEXT, c)) {
      return ErrorKind::InvalidCharset;
    }
  }
  return std::nullopt;
}

// A text beyond ASCII in NFC, each code point one a local part may hold, no
// atom (quoted: the text) opening with a combining mark.
Local normalised(std::string_view text, bool atoms) noexcept {
  char32_t decoded[LONGEST_INPUT];
  const std::size_t n = u::decode_utf8(text, decoded, LONGEST_INPUT);
  if (n == u::NONE) return failed_local(ErrorKind::InvalidCharset);
  char32_t normal[LONGEST_INPUT];
  const std::size_t m = u::to_nfc(decoded, n, normal, LONGEST_INPUT);
  if (m == u::NONE) return failed_local(ErrorKind::InvalidLength);
  for (std::size_t i = 0; i < m; ++i) {
    if (normal[i] < 0x80) continue;
    const u::LocalClass kind = u::local_class(normal[i]);
    if (kind == u::LocalClass::Refused) return failed_local(ErrorKind::InvalidCharset);
    const bool opens = i == 0 || (atoms && normal[i - 1] == '.');
    if (kind == u::LocalClass::Mark && opens) return failed_local(ErrorKind::InvalidStructure);
  }
  Local local;
  local.utf8 = true;
  const std::size_t bytes = u::encode_utf8(normal, m, local.text.bytes, CAPACITY);
  if (bytes == u::NONE) return failed_local(ErrorKind::InvalidLength);
  local.text.size = bytes;
  return local;
}

// A text as it is, for a local part written apart from its quotes.
Local dot_atom_free(std::string_view text) noexcept {
  Local local;
  local.text.append(text);
  return local;
}

Local dot_atom(std::string_view text, const Options& options) noexcept {
  bool utf8 = false;
  if (const std::optional<ErrorKind> error = dot_atom_shape(text, utf8)) return failed_local(*error);
  if (!utf8) return dot_atom_free(text);
  if (!options.smtputf8) return failed_local(ErrorKind::UnsupportedFormat);
  return normalised(text, true);
}

// The content of a quoted local part (between its quotation marks), written
// without its quotes where it is a dot-atom, else quoted again with only the
// two characters that need it escaped.
Local quoted(std::string_view content, const Options& options) noexcept {
  Buffer<LONGEST_INPUT> plain;
  bool utf8 = false;
  for (std::size_t i = 0; i < content.size(); ++i) {
    auto c = static_cast<unsigned char>(content[i]);
    if (c == '\\') {
      if (++i == content.size()) return failed_local(ErrorKind::InvalidStructure);
      c = static_cast<unsigned char>(content[i]);
      if (c < 32 || c > 126) return failed_local(ErrorKind::InvalidCharset);
    } else if (c >= 0x80) {
      utf8 = true;
    } else if (c < 32 || c > 126) {
      return failed_local(ErrorKind::InvalidCharset);
    }
    plain.push(static_cast<char>(c));
  }
  if (plain.size == 0) return failed_local(ErrorKind::InvalidStructure);
  if (utf8 && !options.smtputf8) return failed_local(ErrorKind::UnsupportedFormat);
  const Local text = utf8 ? normalised(plain.view(), false) : dot_atom_free(plain.view());
  if (text.error) return text;
  bool atom_utf8 = false;
  if (!dot_atom_shape(text.text.view(), atom_utf8)) return text;
  Local local{};  // value-initialised: GCC 12 takes the copy of its empty error for a read
  local.utf8 = text.utf8;
  local.text.push('"');
  for (char c : text.text.view()) {
    if (c == '"' || c == '\\') local.text.push('\\');
    local.text.push(c);
  }
  local.text.push('"');
  if (local.text.overflow) return failed_local(ErrorKind::InvalidLength);
  return local;
}

// ---------------------------------------------------------------- domains

struct Host {
  std::optional<ErrorKind> error;
  InlineString unicode;
  InlineString ascii;
  bool literal = false;
};

Host failed_host(ErrorKind error) noexcept {
  Host host;
  host.error = error;
  return host;
}

bool starts_ace(std::string_view label) noexcept {
  return label.size() >= 4 && (label[0] | 0x20) == 'x' && (label[1] | 0x20) == 'n' && label[2] == '-' &&
         label[3] == '-';
}

// An ASCII host name without A-labels: the labels' rules checked here, in
// one pass, its lower case written into both forms. Nullopt when an A-label
// sends it to the IDNA path.
std::optional<Host> plain_host(std::string_view domain) noexcept {
  Host host;
  const std::size_t n = domain.size();
  if (n > MAX_DOMAIN) return failed_host(ErrorKind::InvalidLength);
  char* out = host.ascii.storage();
  std::size_t label_start = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    if (i == n || domain[i] == '.') {
      const std::string_view label = domain.substr(label_start, i - label_start);
      if (label.empty()) return failed_host(ErrorKind::InvalidStructure);
      if (label.size() > MAX_LABEL) return failed_host(ErrorKind::InvalidLength);
      if (label.front() == '-' || label.back() == '-') return failed_host(ErrorKind::InvalidStructure);
      if (label.size() >= 4 && label[2] == '-' && label[3] == '-') {
        if (starts_ace(label)) return std::nullopt;
        return failed_host(ErrorKind::InvalidStructure);
      }
      if (i < n) out[i] = '.';
      label_start = i + 1;
      continue;
    }
    const char c = domain[i];
    if (!in(LDH, c)) return failed_host(ErrorKind::InvalidCharset);
    out[i] = static_cast<char>(text::to_lower(static_cast<unsigned char>(c)));
  }
  host.ascii.set_size(n);
  host.unicode = host.ascii;
  return host;
}

// A decimal part of a dotted quad, 0 to 255, no leading zero.
bool octet(std::string_view part) noexcept {
  if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0') || !text::all_digits(part)) return false;
  unsigned value = 0;
  for (char c : part) value = value * 10 + text::digit_value(static_cast<unsigned char>(c));
  return value <= 255;
}

bool dotted_quad(std::string_view text, std::uint8_t* out) noexcept {
  for (int k = 0; k < 4; ++k) {
    const std::size_t dot = k < 3 ? text.find('.') : text.size();
    if (dot == std::string_view::npos) return false;
    const std::string_view part = text.substr(0, dot);
    if (!octet(part)) return false;
    unsigned value = 0;
    for (char c : part) value = value * 10 + text::digit_value(static_cast<unsigned char>(c));
    out[k] = static_cast<std::uint8_t>(value);
    text = k < 3 ? text.substr(dot + 1) : std::string_view{};
  }
  return true;
}

int hex_value(char c) noexcept {
  const auto b = static_cast<unsigned char>(c);
  if (text::is_digit(b)) return b - '0';
  const unsigned char lower = text::to_lower(b);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The eight groups of an IPv6 address in any of its text forms.
bool ipv6(std::string_view text, std::uint16_t* groups) noexcept {
  std::uint16_t head[8], tail[8];
  std::size_t heads = 0, tails = 0;
  bool gap = false;
  if (text.substr(0, 2) == "::") {
    gap = true;
    text.remove_prefix(2);
  } else if (!text.empty() && text[0] == ':') {
    return false;
  }
  while (!text.empty()) {
    std::uint16_t* into = gap ? tail : head;
    std::size_t& count = gap ? tails : heads;
    const std::size_t colon = text.find(':');
    const std::string_view part = text.substr(0, colon);
    if (part.find('.') != std::string_view::npos) {
      std::uint8_t quad[4];
      if (colon != std::string_view::npos || count + 2 > 8 || !dotted_quad(part, quad)) return false;
      into[count++] = static_cast<std::uint16_t>(quad[0] << 8 | quad[1]);
      into[count++] = static_cast<std::uint16_t>(quad[2] << 8 | quad[3]);
      text = {};
      break;
    }
    if (part.empty() || part.size() > 4 || count == 8) return false;
    unsigned value = 0;
    for (char c : part) {
      const int digit = hex_value(c);
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    into[count++] = static_cast<std::uint16_t>(value);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
    if (!text.empty() && text[0] == ':') {
      if (gap) return false;
      gap = true;
      text.remove_prefix(1);
    } else if (text.empty()) {
      return false;
    }
  }
  if (gap ? heads + tails > 7 : heads != 8) return false;
  std::size_t k = 0;
  for (std::size_t i = 0; i < heads; ++i) groups[k++] = head[i];
  for (std::size_t i = heads + tails; i < 8; ++i) groups[k++] = 0;
  for (std::size_t i = 0; i < tails; ++i) groups[k++] = tail[i];
  return true;
}

// RFC 5952: lower case, no leading zeros, the first longest run of two or
// more zero groups as "::", an IPv4-mapped address's last 32 bits as a quad.
void write_ipv6(const std::uint16_t* groups, Buffer<CAPACITY>& out) noexcept {
  const bool mapped =
      groups[0] == 0 && groups[1] == 0 && groups[2] == 0 && groups[3] == 0 && groups[4] == 0 && groups[5] == 0xFFFF;
  const std::size_t hex_groups = mapped ? 6 : 8;
  std::size_t best = 0, best_length = 0;
  for (std::size_t i = 0; i < hex_groups;) {
    if (groups[i] != 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < hex_groups && groups[j] == 0) ++j;
    if (j - i > best_length) {
      best = i;
      best_length = j - i;
    }
    i = j;
  }
  if (best_length < 2) best_length = 0;
  constexpr char DIGITS[] = "0123456789abcdef";
  for (std::size_t i = 0; i < hex_groups;) {
    if (best_length != 0 && i == best) {
      out.append(i == 0 ? "::" : ":");
      i += best_length;
      continue;
    }
    const unsigned g = groups[i];
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
      const unsigned digit = (g >> shift) & 0xF;
      if (digit != 0 || started || shift == 0) {
        out.push(DIGITS[digit]);
        started = true;
      }
    }
    ++i;
    if (i < hex_groups || mapped) out.push(':');
  }
  if (mapped) {
    for (int k = 0; k < 4; ++k) {
      const unsigned value = k % 2 == 0 ? groups[6 + k / 2] >> 8 : groups[6 + k / 2] & 0xFF;
      if (k > 0) out.push('.');
      if (value >= 100) out.push(static_cast<char>('0' + value / 100));
      if (value >= 10) out.push(static_cast<char>('0' + value / 10 % 10));
      out.push(static_cast<char>('0' + value % 10));
    }
  }
}

// [dotted quad] or [IPv6:address], in their normal forms.
Host literal(std::string_view domain) noexcept {
  if (domain.size() < 3 || domain.back() != ']') return failed_host(ErrorKind::InvalidStructure);
  const std::string_view inside = domain.substr(1, domain.size() - 2);
  Buffer<CAPACITY> out;
  out.push('[');
  std::uint8_t quad[4];
  std::uint16_t groups[8];
  if (dotted_quad(inside, quad)) {
    out.append(inside);
  } else if (inside.size() > 5 && (inside[0] | 0x20) == 'i' && (inside[1] | 0x20) == 'p' && (inside[2] | 0x20) == 'v' &&
             inside[3] == '6' && inside[4] == ':') {
    if (!ipv6(inside.substr(5), groups)) return failed_host(ErrorKind::InvalidStructure);
    out.append("IPv6:");
    write_ipv6(groups, out);
  } else {
    return failed_host(ErrorKind::InvalidStructure);
  }
  out.push(']');
  Host host;
  host.literal = true;
  host.ascii.append(out.view());
  host.unicode = host.ascii;
  return host;
}

Host host_of(std::string_view domain, const Options& options) noexcept {
  if (domain.empty()) return failed_host(ErrorKind::InvalidStructure);
  if (domain.front() == '[') {
    if (!options.domain_literal) return failed_host(ErrorKind::UnsupportedFormat);
    return literal(domain);
  }
  Host host;
  bool done = false;
  if (text::is_ascii(domain)) {
    if (std::optional<Host> plain = plain_host(domain)) {
      host = *plain;
      done = true;
    }
  }
  if (!done) {
    const idna::Domain converted = idna::convert(domain);
    if (converted.error) return failed_host(*converted.error);
    host.unicode = converted.unicode;
    host.ascii = converted.ascii;
  }
  if (host.error) return host;
  const std::string_view ascii = host.ascii.as_str();
  const std::size_t dot = ascii.rfind('.');
  const std::string_view top = dot == std::string_view::npos ? ascii : ascii.substr(dot + 1);
  if (!options.special_use)
    for (std::string_view name : SPECIAL_USE)
      if (top == name) return failed_host(ErrorKind::SpecialUseDomain);
  if (dot == std::string_view::npos || text::all_digits(top)) return failed_host(ErrorKind::InvalidStructure);
  return host;
}

// ---------------------------------------------------------------- display names

// A display name's text: one quoted string (its escapes undone) or words of
// atext, full stops and text beyond ASCII between spaces.
struct Name {
  std::optional<ErrorKind> error;
  Buffer<CAPACITY> text;
  bool needs_quotes = false;
};

Name display_name(std::string_view phrase) noexcept {
  Name name;
  if (!text::is_utf8(phrase)) {
    name.error = ErrorKind::InvalidCharset;
    return name;
  }
  while (!phrase.empty() && (phrase.back() == ' ' || phrase.back() == '\t')) phrase.remove_suffix(1);
  if (phrase.size() >= 2 && phrase.front() == '"' && phrase.back() == '"') {
    for (std::size_t i = 1; i + 1 < phrase.size(); ++i) {
      char c = phrase[i];
      if (c == '"') {
        name.error = ErrorKind::InvalidStructure;
        return name;
      }
      if (c == '\\') {
        if (i + 2 == phrase.size()) {
          name.error = ErrorKind::InvalidStructure;
          return name;
        }
        c = phrase[++i];
      }
      if (static_cast<unsigned char>(c) < 32 && c != '\t') {
        name.error = ErrorKind::InvalidCharset;
        return name;
      }
      if (c == '"' || c == '\\') {
        // The decoded name would not be a part of the formatted text.
        name.error = ErrorKind::InvalidStructure;
        return name;
      }
      name.text.push(c);
    }
  } else {
    for (char c : phrase) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x80 && !in(ATEXT, c) && c != '.' && c != ' ' && c != '\t') {
        name.error = b < 32 || b == 127 ? ErrorKind::InvalidCharset : ErrorKind::InvalidStructure;
        return name;
      }
      name.text.push(c);
    }
  }
  // A phrase of atoms goes as it is; anything else is quoted.
  for (char c : name.text.view())
    if (static_cast<unsigned char>(c) < 0x80 && !in(ATEXT, c) && c != ' ') name.needs_quotes = true;
  if (name.text.overflow) name.error = ErrorKind::InvalidLength;
  return name;
}

// ---------------------------------------------------------------- the ASCII path

// The usual address, ASCII with an unquoted local part and a host name
// without A-labels, judged in place by the same tests in the same order as
// the general path below, which copies every part through buffers. Handled
// false sends any other address there.
struct Plain {
  bool handled = false;
  std::optional<ErrorKind> error;
  std::size_t at = 0;
};

Plain plain(std::string_view address, const Options& options) noexcept {
  Plain answer;
  const std::size_t n = address.size();
  if (n == 0 || address.front() == '"') return answer;
  const auto done = [&](std::optional<ErrorKind> error, std::size_t at) {
    answer.handled = true;
    answer.error = error;
    answer.at = at;
    return answer;
  };
  // The local part in the pass that finds its end: dot_atom_shape's tests
  // in its order, the first failure of its loop kept for after the ends.
  std::size_t at = 0;
  std::optional<ErrorKind> inner;
  for (; at < n; ++at) {
    const char c = address[at];
    if (c == '@') break;
    if (static_cast<unsigned char>(c) >= 0x80) return answer;
    if (inner) continue;
    if (c == '.') {
      if (at > 0 && address[at - 1] == '.') inner = ErrorKind::InvalidStructure;
    } else if (!in(ATEXT, c)) {
      inner = ErrorKind::InvalidCharset;
    }
  }
  if (at == n) return done(ErrorKind::InvalidStructure, at);
  if (at == 0 || address[0] == '.' || address[at - 1] == '.') return done(ErrorKind::InvalidStructure, at);
  if (inner) return done(inner, at);
  if (at > MAX_LOCAL) return done(ErrorKind::InvalidLength, at);
  const std::size_t start = at + 1;
  if (start == n) return done(ErrorKind::InvalidStructure, at);
  if (address[start] == '[') return answer;

  // One pass over the domain: each label's bytes, then its rules at its end.
  std::size_t label_start = start;
  std::optional<ErrorKind> error;
  for (std::size_t i = start; i <= n; ++i) {
    // the label's bytes: letters, digits and hyphens in a tight loop
    while (i < n && in(LDH, address[i])) ++i;
    if (i < n && address[i] != '.') {
      if (static_cast<unsigned char>(address[i]) >= 0x80) return answer;
      if (!error) error = ErrorKind::InvalidCharset;
      continue;
    }
    if (error) continue;
    const std::size_t size = i - label_start;
    if (size == 0) {
      error = ErrorKind::InvalidStructure;
    } else if (size > MAX_LABEL) {
      error = ErrorKind::InvalidLength;
    } else if (address[label_start] == '-' || address[i - 1] == '-') {
      error = ErrorKind::InvalidStructure;
    } else if (size >= 4 && address[label_start + 2] == '-' && address[label_start + 3] == '-') {
      if (starts_ace(address.substr(label_start, size))) return answer;
      error = ErrorKind::InvalidStructure;
    }
    if (i < n) label_start = i + 1;
  }
  if (n - start > MAX_DOMAIN) return done(ErrorKind::InvalidLength, at);
  if (error) return done(error, at);
  const std::string_view top = address.substr(label_start);
  if (!options.special_use)
    for (std::string_view name : SPECIAL_USE) {
      if (top.size() != name.size()) continue;
      bool same = true;
      for (std::size_t i = 0; same && i < top.size(); ++i)
        same = text::to_lower(static_cast<unsigned char>(top[i])) == static_cast<unsigned char>(name[i]);
      if (same) return done(ErrorKind::SpecialUseDomain, at);
    }
  if (label_start == start || text::all_digits(top)) return done(ErrorKind::InvalidStructure, at);
  if (n > MAX_ADDRESS) return done(ErrorKind::InvalidLength, at);
  return done(std::nullopt, at);
}

// The valid result of an address plain() passed: both texts the address
// with its domain in lower case.
ValidationResult plain_result(std::string_view address, std::size_t at) noexcept {
  const std::size_t n = address.size();
  InlineString compact;
  char* bytes = compact.storage();
  for (std::size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<char>(i > at ? text::to_lower(static_cast<unsigned char>(address[i])) : address[i]);
  compact.set_size(n);
  const auto place = [](std::size_t x) { return static_cast<std::uint8_t>(x); };
  types::details::EmailAddress details;
  details.local_part = {TextSlice::Compact, 0, place(at)};
  details.domain = {TextSlice::Compact, place(at + 1), place(n - at - 1)};
  details.ascii_domain = {TextSlice::Formatted, place(at + 1), place(n - at - 1)};
  details.ascii_email = TextSlice{TextSlice::Formatted, 0, place(n)};
  return ValidationResult::valid(compact, compact, details);
}

// ---------------------------------------------------------------- the address

// The tests every address starts with; none for one that passes them.
std::optional<ErrorKind> outline(std::string_view input) noexcept {
  const std::size_t n = input.size();
  if (n < 3 || n > LONGEST_INPUT) return ErrorKind::InvalidLength;
  if (in(END_SPACE, input.front()) || in(END_SPACE, input.back())) return ErrorKind::InvalidStructure;
  return std::nullopt;
}

ValidationResult run(std::string_view input, const Options& options) noexcept {
  const std::size_t n = input.size();
  if (const std::optional<ErrorKind> error = outline(input)) return ValidationResult::invalid(*error);
  if (input.back() != '>') {
    const Plain quick = plain(input, options);
    if (quick.handled) return quick.error ? ValidationResult::invalid(*quick.error) : plain_result(input, quick.at);
  }

  // Name <address>
  std::string_view address = input;
  std::optional<Name> name;
  if (input.back() == '>') {
    if (!options.display_name) return ValidationResult::invalid(ErrorKind::UnsupportedFormat);
    bool quoted_text = false;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < n; ++i) {
      const char c = input[i];
      if (quoted_text && c == '\\') {
        ++i;
      } else if (c == '"') {
        quoted_text = !quoted_text;
      } else if (!quoted_text && c == '<') {
        open = i;
        break;
      }
    }
    if (open == std::string_view::npos) return ValidationResult::invalid(ErrorKind::InvalidStructure);
    address = input.substr(open + 1, n - open - 2);
    if (open > 0) {
      name = display_name(input.substr(0, open));
      if (name->error) return ValidationResult::invalid(*name->error);
      if (name->text.size == 0) name.reset();
    }
  }

  // local part @ domain
  Local local;
  std::string_view domain;
  if (!address.empty() && address.front() == '"') {
    if (!options.quoted_local) return ValidationResult::invalid(ErrorKind::UnsupportedFormat);
    std::size_t close = 1;
    for (; close < address.size() && address[close] != '"'; ++close)
      if (address[close] == '\\') ++close;
    if (close >= address.size() || close + 1 >= address.size() || address[close + 1] != '@')
      return ValidationResult::invalid(ErrorKind::InvalidStructure);
    local = quoted(address.substr(1, close - 1), options);
    domain = address.substr(close + 2);
  } else {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos) return ValidationResult::invalid(ErrorKind::InvalidStructure);
    local = dot_atom(address.substr(0, at), options);
    domain = address.substr(at + 1);
  }
  if (local.error) return ValidationResult::invalid(*local.error);
  if (local.text.size > MAX_LOCAL) return ValidationResult::invalid(ErrorKind::InvalidLength);
  const Host host = host_of(domain, options);
  if (host.error) return ValidationResult::invalid(*host.error);

  const std::size_t l = local.text.size;
  const std::size_t a = host.ascii.size();
  const std::size_t d = host.unicode.size();
  if (l + 1 + a > MAX_ADDRESS || l + 1 + d > CAPACITY) return ValidationResult::invalid(ErrorKind::InvalidLength);

  Buffer<CAPACITY> formatted;
  std::optional<TextSlice> name_slice;
  if (name) {
    if (name->needs_quotes) formatted.push('"');
    name_slice = TextSlice{TextSlice::Formatted, static_cast<std::uint8_t>(formatted.size), 0};
    formatted.append(name->text.view());
    name_slice->size = static_cast<std::uint8_t>(name->text.size);
    if (name->needs_quotes) formatted.push('"');
    formatted.append(" <");
  }
  const std::size_t start = formatted.size;
  formatted.append(local.text.view());
  formatted.push('@');
  formatted.append(host.ascii.as_str());
  if (name) formatted.push('>');
  if (formatted.overflow) return ValidationResult::invalid(ErrorKind::InvalidLength);

  InlineString compact;
  char* bytes = compact.storage();
  for (std::size_t i = 0; i < l; ++i) bytes[i] = local.text.bytes[i];
  bytes[l] = '@';
  const std::string_view unicode = host.unicode.as_str();
  for (std::size_t i = 0; i < d; ++i) bytes[l + 1 + i] = unicode[i];
  compact.set_size(l + 1 + d);
  InlineString written;
  written.append(formatted.view());

  const auto at = [](std::size_t x) { return static_cast<std::uint8_t>(x); };
  types::details::EmailAddress details;
  details.local_part = {TextSlice::Compact, 0, at(l)};
  details.domain = {TextSlice::Compact, at(l + 1), at(d)};
  details.ascii_domain = {TextSlice::Formatted, at(start + l + 1), at(a)};
  details.smtputf8 = local.utf8;
  if (!local.utf8) details.ascii_email = TextSlice{TextSlice::Formatted, at(start), at(l + 1 + a)};
  details.display_name = name_slice;
  return ValidationResult::valid(compact, written, details);
}

}  // namespace

ValidationResult validate(std::string_view input, const Options& options) noexcept { return run(input, options); }
bool is_valid(std::string_view input, const Options& options) noexcept {
  if (outline(input)) return false;
  if (input.back() != '>') {
    const Plain quick = plain(input, options);
    if (quick.handled) return !quick.error;
  }
  return run(input, options).is_valid;
}

ValidationResult validate(std::string_view input) noexcept { return run(input, Options{}); }
bool is_valid(std::string_view input) noexcept { return is_valid(input, Options{}); }

}  // namespace norvalt::validators::email_address

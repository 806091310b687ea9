#include "validators/internet/idna.h"

#include <cstddef>
#include <cstdint>

#include "text/ascii.h"
#include "text/unicode.h"

namespace norvalt::validators::idna {
namespace {

namespace u = text::unicode;
using types::ErrorKind;

// Room for any input of the address kind and for what the mapping makes of it.
constexpr std::size_t MAX_CODE_POINTS = 1024;
constexpr std::size_t MAX_LABEL = 63;
constexpr std::size_t MAX_DOMAIN = 253;

constexpr char32_t BASE = 36, T_MIN = 1, T_MAX = 26, SKEW = 38, DAMP = 700, INITIAL_BIAS = 72, INITIAL_N = 128;

char32_t adapt(char32_t delta, char32_t points, bool first) noexcept {
  delta = first ? delta / DAMP : delta / 2;
  delta += delta / points;
  char32_t k = 0;
  for (; delta > ((BASE - T_MIN) * T_MAX) / 2; k += BASE) delta /= BASE - T_MIN;
  return k + (BASE - T_MIN + 1) * delta / (delta + SKEW);
}

char digit_char(char32_t d) noexcept { return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26)); }

int digit_value(unsigned char c) noexcept {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return c - '0' + 26;
  return -1;
}

constexpr bool is_ldh(char32_t c) noexcept { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

bool has_virama_before(const char32_t* label, std::size_t i) noexcept {
  return i > 0 && u::combining_class(label[i - 1]) == 9;
}

// The rules of the CONTEXTJ and CONTEXTO code points at i.
bool context_allows(const char32_t* label, std::size_t n, std::size_t i) noexcept {
  const char32_t c = label[i];
  if (c == 0x200D) return has_virama_before(label, i);
  if (c == 0x200C) {
    if (has_virama_before(label, i)) return true;
    std::size_t j = i;
    for (;;) {
      if (j == 0) return false;
      const u::Joining type = u::joining_type(label[--j]);
      if (type == u::Joining::T) continue;
      if (type != u::Joining::L && type != u::Joining::D) return false;
      break;
    }
    for (j = i + 1;; ++j) {
      if (j == n) return false;
      const u::Joining type = u::joining_type(label[j]);
      if (type == u::Joining::T) continue;
      return type == u::Joining::R || type == u::Joining::D;
    }
  }
  if (c == 0x00B7) return i > 0 && i + 1 < n && label[i - 1] == 'l' && label[i + 1] == 'l';
  if (c == 0x0375) return i + 1 < n && u::script(label[i + 1]) == u::Script::Greek;
  if (c == 0x05F3 || c == 0x05F4) return i > 0 && u::script(label[i - 1]) == u::Script::Hebrew;
  if (c == 0x30FB) {
    for (std::size_t j = 0; j < n; ++j) {
      const u::Script s = u::script(label[j]);
      if (s == u::Script::Hiragana || s == u::Script::Katakana || s == u::Script::Han) return true;
    }
    return false;
  }
  if (c >= 0x0660 && c <= 0x0669) {
    for (std::size_t j = 0; j < n; ++j)
      if (label[j] >= 0x06F0 && label[j] <= 0x06F9) return false;
    return true;
  }
  if (c >= 0x06F0 && c <= 0x06F9) {
    for (std::size_t j = 0; j < n; ++j)
      if (label[j] >= 0x0660 && label[j] <= 0x0669) return false;
    return true;
  }
  return false;
}

std::optional<ErrorKind> check_label(const char32_t* label, std::size_t n) noexcept {
  if (n == 0) return ErrorKind::InvalidStructure;
  if (label[0] == '-' || label[n - 1] == '-') return ErrorKind::InvalidStructure;
  if (n >= 4 && label[2] == '-' && label[3] == '-') return ErrorKind::InvalidStructure;
  if (label[0] >= 0x80 && u::local_class(label[0]) == u::LocalClass::Mark) return ErrorKind::InvalidStructure;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = label[i];
    if (c < 0x80) {
      if (!is_ldh(c)) return ErrorKind::InvalidCharset;
      continue;
    }
    switch (u::idna_class(c)) {
      case u::IdnaClass::Pvalid: break;
      case u::IdnaClass::ContextJ:
      case u::IdnaClass::ContextO:
        if (!context_allows(label, n, i)) return ErrorKind::InvalidStructure;
        break;
      case u::IdnaClass::Disallowed: return ErrorKind::InvalidCharset;
    }
  }
  return std::nullopt;
}

bool is_rtl_label(const char32_t* label, std::size_t n) noexcept {
  for (std::size_t i = 0; i < n; ++i) {
    if (label[i] < 0x80) continue;
    const u::Bidi b = u::bidi_class(label[i]);
    if (b == u::Bidi::R || b == u::Bidi::AL || b == u::Bidi::AN) return true;
  }
  return false;
}

u::Bidi bidi_of(char32_t c) noexcept {
  if (c < 0x80) {
    if (c >= '0' && c <= '9') return u::Bidi::EN;
    if (c == '-') return u::Bidi::ES;
    return u::Bidi::L;  // the letters; nothing else reaches this rule
  }
  return u::bidi_class(c);
}

// The six conditions of the bidi rule on one label of a domain with a
// right-to-left label.
bool satisfies_bidi(const char32_t* label, std::size_t n) noexcept {
  using B = u::Bidi;
  const B first = bidi_of(label[0]);
  if (first != B::L && first != B::R && first != B::AL) return false;
  const bool rtl = first != B::L;
  bool en = false, an = false;
  std::size_t end = n;
  while (end > 0 && bidi_of(label[end - 1]) == B::NSM) --end;
  if (end == 0) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const B b = bidi_of(label[i]);
    en |= b == B::EN;
    an |= b == B::AN;
    const bool common = b == B::EN || b == B::ES || b == B::CS || b == B::ET || b == B::ON || b == B::BN || b == B::NSM;
    if (rtl ? !(common || b == B::R || b == B::AL || b == B::AN) : !(common || b == B::L)) return false;
  }
  const B last = bidi_of(label[end - 1]);
  if (rtl) return (last == B::R || last == B::AL || last == B::EN || last == B::AN) && !(en && an);
  return last == B::L || last == B::EN;
}

Domain failed(ErrorKind error) noexcept {
  Domain domain;
  domain.error = error;
  return domain;
}

struct Label {
  std::size_t start;
  std::size_t size;
};

}  // namespace

std::size_t punycode_encode(const char32_t* label, std::size_t n, char* out, std::size_t capacity) noexcept {
  if (capacity < 4) return 0;
  std::size_t k = 0;
  for (char c : std::string_view("xn--")) out[k++] = c;
  std::size_t basic = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (label[i] < 0x80) {
      if (k == capacity) return 0;
      out[k++] = static_cast<char>(label[i]);
      ++basic;
    }
  if (basic > 0) {
    if (k == capacity) return 0;
    out[k++] = '-';
  }
  char32_t code = INITIAL_N, bias = INITIAL_BIAS;
  std::uint64_t delta = 0;
  std::size_t handled = basic;
  while (handled < n) {
    char32_t next = 0x10FFFF + 1;
    for (std::size_t i = 0; i < n; ++i)
      if (label[i] >= code && label[i] < next) next = label[i];
    delta += std::uint64_t(next - code) * (handled + 1);
    if (delta > 0xFFFFFFFFu) return 0;
    code = next;
    for (std::size_t i = 0; i < n; ++i) {
      if (label[i] < code) ++delta;
      if (label[i] == code) {
        char32_t q = static_cast<char32_t>(delta);
        for (char32_t b = BASE;; b += BASE) {
          const char32_t t = b <= bias ? T_MIN : b >= bias + T_MAX ? T_MAX : b - bias;
          if (q < t) break;
          if (k == capacity) return 0;
          out[k++] = digit_char(t + (q - t) % (BASE - t));
          q = (q - t) / (BASE - t);
        }
        if (k == capacity) return 0;
        out[k++] = digit_char(q);
        bias = adapt(static_cast<char32_t>(delta), static_cast<char32_t>(handled + 1), handled == basic);
        delta = 0;
        ++handled;
      }
    }
    ++delta;
    ++code;
  }
  return k;
}

std::size_t punycode_decode(std::string_view text, char32_t* out, std::size_t capacity) noexcept {
  const std::size_t dash = text.rfind('-');
  std::size_t n = 0;
  std::size_t pos = 0;
  if (dash != std::string_view::npos) {
    if (dash > capacity) return u::NONE;
    for (; n < dash; ++n) {
      const auto c = static_cast<unsigned char>(text[n]);
      if (c >= 0x80) return u::NONE;
      out[n] = c;
    }
    pos = dash + 1;
  }
  std::uint64_t code = INITIAL_N, bias = INITIAL_BIAS, i = 0;
  while (pos < text.size()) {
    const std::uint64_t old = i;
    std::uint64_t w = 1;
    for (std::uint64_t k = BASE;; k += BASE) {
      if (pos == text.size()) return u::NONE;
      const int digit = digit_value(static_cast<unsigned char>(text[pos++]));
      if (digit < 0) return u::NONE;
      i += digit * w;
      if (i > 0x10FFFF * 64) return u::NONE;
      const std::uint64_t t = k <= bias ? T_MIN : k >= bias + T_MAX ? T_MAX : k - bias;
      if (std::uint64_t(digit) < t) break;
      w *= BASE - t;
      if (w > 0x10FFFF * 64) return u::NONE;
    }
    bias = adapt(static_cast<char32_t>(i - old), static_cast<char32_t>(n + 1), old == 0);
    code += i / (n + 1);
    i %= (n + 1);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || n == capacity) return u::NONE;
    for (std::size_t j = n; j > i; --j) out[j] = out[j - 1];
    out[i++] = static_cast<char32_t>(code);
    ++n;
  }
  return n;
}

Domain convert(std::string_view domain) noexcept {
  Domain result;
  char32_t decoded[MAX_CODE_POINTS];
  const std::size_t n = u::decode_utf8(domain, decoded, MAX_CODE_POINTS);
  if (n == u::NONE)
    return failed(domain.size() > MAX_CODE_POINTS ? ErrorKind::InvalidLength : ErrorKind::InvalidCharset);

  // The UTS #46 mapping.
  char32_t mapped[MAX_CODE_POINTS];
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = decoded[i];
    if (c < 0x80) {
      if (m == MAX_CODE_POINTS) return failed(ErrorKind::InvalidLength);
      mapped[m++] = text::to_lower(static_cast<unsigned char>(c));
      continue;
    }
    const u::Mapping entry = u::uts46(c);
    if (entry.status == u::Mapping::Disallowed) return failed(ErrorKind::InvalidCharset);
    if (entry.status == u::Mapping::Ignored) continue;
    const char32_t* from = entry.status == u::Mapping::Mapped ? entry.text : &c;
    const std::size_t count = entry.status == u::Mapping::Mapped ? entry.count : 1;
    if (MAX_CODE_POINTS - m < count) return failed(ErrorKind::InvalidLength);
    for (std::size_t j = 0; j < count; ++j) mapped[m++] = from[j];
  }
  char32_t labels[MAX_CODE_POINTS];
  std::size_t total = u::to_nfc(mapped, m, labels, MAX_CODE_POINTS);
  if (total == u::NONE) return failed(ErrorKind::InvalidLength);

  // The labels, A-labels replaced by what they encode.
  Label found[MAX_DOMAIN / 2 + 2];
  std::size_t count = 0;
  char32_t unicode[MAX_CODE_POINTS];
  std::size_t size = 0;
  for (std::size_t start = 0;;) {
    std::size_t end = start;
    while (end < total && labels[end] != '.') ++end;
    if (end == start) return failed(ErrorKind::InvalidStructure);
    if (count == std::size(found)) return failed(ErrorKind::InvalidLength);
    const char32_t* label = labels + start;
    const std::size_t length = end - start;
    Label& here = found[count++];
    here.start = size;
    if (length >= 4 && label[0] == 'x' && label[1] == 'n' && label[2] == '-' && label[3] == '-') {
      char ace[MAX_LABEL];
      if (length - 4 > MAX_LABEL) return failed(ErrorKind::InvalidLength);
      for (std::size_t j = 4; j < length; ++j) {
        if (label[j] >= 0x80) return failed(ErrorKind::InvalidCharset);
        ace[j - 4] = static_cast<char>(label[j]);
      }
      const std::size_t k = punycode_decode({ace, length - 4}, unicode + size, MAX_CODE_POINTS - size);
      if (k == u::NONE || k == 0) return failed(ErrorKind::InvalidStructure);
      bool ascii = true;
      for (std::size_t j = 0; j < k; ++j) ascii &= unicode[size + j] < 0x80;
      // An A-label encodes a U-label in NFC, with something beyond ASCII.
      char32_t normal[MAX_LABEL * 4];
      if (ascii || u::to_nfc(unicode + size, k, normal, std::size(normal)) != k)
        return failed(ErrorKind::InvalidStructure);
      for (std::size_t j = 0; j < k; ++j)
        if (normal[j] != unicode[size + j]) return failed(ErrorKind::InvalidStructure);
      // and is that label's one encoding.
      char again[MAX_LABEL + 1];
      const std::size_t back = punycode_encode(unicode + size, k, again, sizeof again);
      if (back != length || std::string_view(again + 4, back - 4) != std::string_view(ace, length - 4))
        return failed(ErrorKind::InvalidStructure);
      here.size = k;
    } else {
      if (MAX_CODE_POINTS - size < length) return failed(ErrorKind::InvalidLength);
      for (std::size_t j = 0; j < length; ++j) unicode[size + j] = label[j];
      here.size = length;
    }
    if (const std::optional<ErrorKind> error = check_label(unicode + here.start, here.size)) return failed(*error);
    size += here.size;
    if (end == total) break;
    start = end + 1;
  }

  bool bidi_domain = false;
  for (std::size_t i = 0; i < count; ++i) bidi_domain |= is_rtl_label(unicode + found[i].start, found[i].size);
  if (bidi_domain)
    for (std::size_t i = 0; i < count; ++i)
      if (!satisfies_bidi(unicode + found[i].start, found[i].size)) return failed(ErrorKind::InvalidStructure);

  // Both forms, label by label.
  char* ascii = result.ascii.storage();
  char* text = result.unicode.storage();
  std::size_t a = 0, t = 0;
  constexpr std::size_t CAPACITY = types::InlineString::CAPACITY;
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t* label = unicode + found[i].start;
    const std::size_t length = found[i].size;
    if (i > 0) {
      if (a == CAPACITY || t == CAPACITY) return failed(ErrorKind::InvalidLength);
      ascii[a++] = '.';
      text[t++] = '.';
    }
    bool plain = true;
    for (std::size_t j = 0; j < length; ++j) plain &= label[j] < 0x80;
    std::size_t written;
    if (plain) {
      written = length <= CAPACITY - a ? length : 0;
      for (std::size_t j = 0; j < written; ++j) ascii[a + j] = static_cast<char>(label[j]);
    } else {
      written = punycode_encode(label, length, ascii + a, CAPACITY - a);
    }
    if (written == 0 || written > MAX_LABEL) return failed(ErrorKind::InvalidLength);
    a += written;
    const std::size_t bytes = u::encode_utf8(label, length, text + t, CAPACITY - t);
    if (bytes == u::NONE) return failed(ErrorKind::InvalidLength);
    t += bytes;
  }
  if (a > MAX_DOMAIN) return failed(ErrorKind::InvalidLength);
  result.ascii.set_size(a);
  result.unicode.set_size(t);
  return result;
}

}  // namespace norvalt::validators::idna

#include "text/unicode.h"

#include <algorithm>
#include <iterator>

#include "text/unicode_tables.h"
#include "text/utf8.h"

namespace norvalt::text::unicode {
namespace {

namespace t = unicode_tables;

// Binary search over sorted runs: the tables are a few hundred runs each,
// so nine or ten probes, and only on the non-ASCII path.
template <std::size_t N>
std::uint8_t value_in(const t::Range (&table)[N], char32_t c) noexcept {
  const t::Range* end = table + N;
  const t::Range* it = std::upper_bound(table, end, c, [](char32_t x, const t::Range& r) { return x < r.first; });
  if (it == table) return 0;
  --it;
  return c <= it->last ? it->value : 0;
}

constexpr char32_t S_BASE = 0xAC00, L_BASE = 0x1100, V_BASE = 0x1161, T_BASE = 0x11A7;
constexpr char32_t L_COUNT = 19, V_COUNT = 21, T_COUNT = 28, N_COUNT = V_COUNT * T_COUNT, S_COUNT = L_COUNT * N_COUNT;

const t::Decomposition* decomposition(char32_t c) noexcept {
  const auto* end = std::end(t::DECOMPOSITIONS);
  const auto* it = std::lower_bound(std::begin(t::DECOMPOSITIONS), end, c,
                                    [](const t::Decomposition& d, char32_t x) { return d.code_point < x; });
  return it != end && it->code_point == c ? it : nullptr;
}

// The primary composite of a pair, or 0.
char32_t compose(char32_t first, char32_t second) noexcept {
  if (first >= L_BASE && first < L_BASE + L_COUNT && second >= V_BASE && second < V_BASE + V_COUNT)
    return S_BASE + ((first - L_BASE) * V_COUNT + (second - V_BASE)) * T_COUNT;
  if (first >= S_BASE && first < S_BASE + S_COUNT && (first - S_BASE) % T_COUNT == 0 && second > T_BASE &&
      second < T_BASE + T_COUNT)
    return first + (second - T_BASE);
  const auto* end = std::end(t::COMPOSITIONS);
  const auto* it = std::lower_bound(std::begin(t::COMPOSITIONS), end, first, [&](const t::Composition& p, char32_t) {
    return p.first < first || (p.first == first && p.second < second);
  });
  return it != end && it->first == first && it->second == second ? it->composite : 0;
}

}  // namespace

std::size_t decode_utf8(std::string_view text, char32_t* out, std::size_t capacity) noexcept {
  if (!is_utf8(text)) return NONE;
  std::size_t n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (n == capacity) return NONE;
    const unsigned char b = *p;
    char32_t c;
    if (b < 0x80) {
      c = b;
      p += 1;
    } else if (b < 0xE0) {
      c = (char32_t(b & 0x1F) << 6) | (p[1] & 0x3F);
      p += 2;
    } else if (b < 0xF0) {
      c = (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      p += 3;
    } else {
      c = (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      p += 4;
    }
    out[n++] = c;
  }
  return n;
}

std::size_t utf8_length(const char32_t* text, std::size_t n) noexcept {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < n; ++i) bytes += text[i] < 0x80 ? 1 : text[i] < 0x800 ? 2 : text[i] < 0x10000 ? 3 : 4;
  return bytes;
}

std::size_t encode_utf8(const char32_t* text, std::size_t n, char* out, std::size_t capacity) noexcept {
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = text[i];
    const std::size_t need = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (capacity - k < need) return NONE;
    switch (need) {
      case 1: out[k] = static_cast<char>(c); break;
      case 2:
        out[k] = static_cast<char>(0xC0 | (c >> 6));
        out[k + 1] = static_cast<char>(0x80 | (c & 0x3F));
        break;
      case 3:
        out[k] = static_cast<char>(0xE0 | (c >> 12));
        out[k + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[k + 2] = static_cast<char>(0x80 | (c & 0x3F));
        break;
      default:
        out[k] = static_cast<char>(0xF0 | (c >> 18));
        out[k + 1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out[k + 2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[k + 3] = static_cast<char>(0x80 | (c & 0x3F));
    }
    k += need;
  }
  return k;
}

std::uint8_t combining_class(char32_t c) noexcept { return c < 0x300 ? 0 : value_in(t::COMBINING_CLASS, c); }

std::size_t to_nfc(const char32_t* text, std::size_t n, char32_t* out, std::size_t capacity) noexcept {
  // Full canonical decomposition.
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = text[i];
    if (c >= S_BASE && c < S_BASE + S_COUNT) {
      const char32_t s = c - S_BASE;
      const char32_t trailing = s % T_COUNT;
      if (capacity - m < (trailing ? 3u : 2u)) return NONE;
      out[m++] = L_BASE + s / N_COUNT;
      out[m++] = V_BASE + (s % N_COUNT) / T_COUNT;
      if (trailing) out[m++] = T_BASE + trailing;
    } else if (const t::Decomposition* d = c < 0xC0 ? nullptr : decomposition(c)) {
      if (capacity - m < d->count) return NONE;
      for (std::size_t j = 0; j < d->count; ++j) out[m++] = t::DECOMPOSED[d->offset + j];
    } else {
      if (m == capacity) return NONE;
      out[m++] = c;
    }
  }
  // Canonical order: marks sorted by class, stably, between starters.
  for (std::size_t i = 1; i < m; ++i) {
    const std::uint8_t cc = combining_class(out[i]);
    if (cc == 0) continue;
    std::size_t j = i;
    const char32_t c = out[i];
    while (j > 0 && combining_class(out[j - 1]) > cc) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = c;
  }
  // Canonical composition, in place: the written part never passes the read one.
  if (m == 0) return 0;
  std::size_t starter = 0;
  std::size_t written = 1;
  // The class of the last code point kept after the starter; a text that
  // opens with a mark has no starter until its first one (256: nothing composes).
  unsigned last_class = combining_class(out[0]) == 0 ? 0 : 256;
  for (std::size_t i = 1; i < m; ++i) {
    const char32_t c = out[i];
    const unsigned cc = combining_class(c);
    if (last_class < cc || last_class == 0) {
      if (const char32_t composite = compose(out[starter], c)) {
        out[starter] = composite;
        continue;
      }
    }
    if (cc == 0) starter = written;
    last_class = cc;
    out[written++] = c;
  }
  return written;
}

LocalClass local_class(char32_t c) noexcept { return static_cast<LocalClass>(value_in(t::LOCAL_CLASS, c)); }
Bidi bidi_class(char32_t c) noexcept { return static_cast<Bidi>(value_in(t::BIDI_CLASS, c)); }
IdnaClass idna_class(char32_t c) noexcept { return static_cast<IdnaClass>(value_in(t::IDNA_CLASS, c)); }
Joining joining_type(char32_t c) noexcept { return static_cast<Joining>(value_in(t::JOINING_TYPE, c)); }
Script script(char32_t c) noexcept { return static_cast<Script>(value_in(t::SCRIPT, c)); }

Mapping uts46(char32_t c) noexcept {
  const auto* begin = std::begin(t::MAPPINGS);
  const auto* it =
      std::upper_bound(begin, std::end(t::MAPPINGS), c, [](char32_t x, const t::Mapping& m) { return x < m.start; });
  if (it == begin) return {Mapping::Disallowed, nullptr, 0};
  --it;
  return {static_cast<Mapping::Status>(it->status), t::MAPPED + it->offset, it->count};
}

std::string_view unidata_version() noexcept { return t::UNIDATA_VERSION; }
std::string_view idna_version() noexcept { return t::IDNA_VERSION; }

}  // namespace norvalt::text::unicode

#pragma once

// Code points and their properties for internationalised addresses: UTF-8
// both ways, NFC, and the look-ups of the IDNA rules. The tables come from
// tools/generate_unicode.py (text/unicode_tables.h names their sources).
// Everything works in the caller's buffers: nothing here allocates.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace norvalt::text::unicode {

inline constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// Strict UTF-8 (as text/utf8.h judges it) into at most capacity code
// points; NONE for a text that is not UTF-8 or does not fit.
std::size_t decode_utf8(std::string_view text, char32_t* out, std::size_t capacity) noexcept;
// The UTF-8 bytes of n code points into at most capacity bytes; NONE if they do not fit.
std::size_t encode_utf8(const char32_t* text, std::size_t n, char* out, std::size_t capacity) noexcept;
// The UTF-8 length of n code points.
std::size_t utf8_length(const char32_t* text, std::size_t n) noexcept;

// NFC of the n code points of text into out (not text); the count, or NONE
// when the decomposed form would pass capacity.
std::size_t to_nfc(const char32_t* text, std::size_t n, char32_t* out, std::size_t capacity) noexcept;

std::uint8_t combining_class(char32_t c) noexcept;

enum class LocalClass : std::uint8_t { Allowed, Refused, Mark };
// What a non-ASCII code point is to a local part: refused (controls, format
// characters such as bidi controls and zero-width ones, separators,
// surrogates, private use, unassigned), a combining mark, or allowed.
LocalClass local_class(char32_t c) noexcept;

enum class Bidi : std::uint8_t { Other, L, R, AL, AN, EN, ES, CS, ET, ON, BN, NSM };
Bidi bidi_class(char32_t c) noexcept;

enum class IdnaClass : std::uint8_t { Disallowed, Pvalid, ContextJ, ContextO };
IdnaClass idna_class(char32_t c) noexcept;

enum class Joining : std::uint8_t { U, C, D, L, R, T };
Joining joining_type(char32_t c) noexcept;

enum class Script : std::uint8_t { Other, Greek, Hebrew, Hiragana, Katakana, Han };
Script script(char32_t c) noexcept;

// A code point's UTS #46 entry: valid (deviations kept), mapped to count
// code points at text, ignored, or disallowed.
struct Mapping {
  enum Status : std::uint8_t { Valid, Mapped, Ignored, Disallowed } status = Valid;
  const char32_t* text = nullptr;
  std::size_t count = 0;
};
Mapping uts46(char32_t c) noexcept;

// The versions of the tables' sources.
std::string_view unidata_version() noexcept;
std::string_view idna_version() noexcept;

}  // namespace norvalt::text::unicode

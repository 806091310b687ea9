#pragma once

// Up to 64 bytes judged against a few sets of ASCII bytes at once, each
// set's members as the bits of a mask (bit i for byte i): the shape of a
// short text (where its separators fall, whether every byte is allowed)
// then takes a few operations on words instead of a branch per byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace norvalt::text::byte_masks {

inline constexpr std::size_t MAX_LENGTH = 64;
// Five sets: enough for an address's classes, and few enough that the
// vector pass keeps every table in a register.
inline constexpr std::size_t MAX_SETS = 5;

// A set of printable ASCII bytes (0x20 to 0x7F) as the vector pass looks
// it up: for each low nibble, the bit of each high nibble 2-7 whose byte is
// a member. Bits 0 and 1 stay clear: the pass gives every other high
// nibble bit 0, which no set holds.
struct AsciiSet {
  std::array<std::uint8_t, 16> by_low{};

  constexpr bool contains(unsigned char b) const noexcept {
    return b >= 0x20 && b < 0x80 && (by_low[b & 15] >> (b >> 4)) & 1;
  }
};

// The set of the bytes marked in members; a byte outside 0x20 to 0x7F
// among them does not compile.
consteval AsciiSet ascii_set(const std::array<bool, 256>& members) {
  AsciiSet set;
  for (unsigned b = 0; b < 256; ++b) {
    if (!members[b]) continue;
    if (b < 0x20 || b >= 0x80) throw "an AsciiSet holds printable ASCII bytes only";
    set.by_low[b & 15] = static_cast<std::uint8_t>(set.by_low[b & 15] | (1u << (b >> 4)));
  }
  return set;
}

// The sets a pass looks up; those a caller leaves empty give empty masks.
using Sets = std::array<AsciiSet, MAX_SETS>;

using Masks = std::array<std::uint64_t, MAX_SETS>;

// masks[k] has bit i set when byte i of the text is in sets[k]; bits at and
// past the text's length are clear. For a text of at most MAX_LENGTH bytes,
// by the scalar pass: the reference.
Masks masks_scalar(std::string_view text, const Sets& sets) noexcept;

// Whether masks_vector may run on this processor: SSSE3 on x86, asked once.
bool vector_pass_available() noexcept;

// The same as masks_scalar, sixteen bytes a step with SSSE3: only where
// vector_pass_available() (elsewhere the scalar pass). One check by the
// caller for both, which then takes a way of its own where there is no
// vector pass (one that may be faster than the scalar masks).
Masks masks_vector(std::string_view text, const Sets& sets) noexcept;

}  // namespace norvalt::text::byte_masks

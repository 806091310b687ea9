#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace norvalt::text {

// Eight bytes at a time, for the checks that read digits a word at a step.

// The sizeof(Word) bytes at p as one word, the first byte the lowest: one
// load where the machine is little-endian, a byte loop at compile time or on
// any other byte order (GCC does not merge the loop itself).
template <typename Word>
constexpr Word load_low_first(const char* p) noexcept {
  if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }
  Word word = 0;
  for (unsigned i = 0; i < sizeof(Word); ++i) word |= Word{static_cast<unsigned char>(p[i])} << (8 * i);
  return word;
}

// Eight bytes, and four, the same way.
constexpr std::uint64_t load8(const char* p) noexcept { return load_low_first<std::uint64_t>(p); }
constexpr std::uint32_t load4(const char* p) noexcept { return load_low_first<std::uint32_t>(p); }

// Whether all eight bytes of a word are ASCII digits, with no branch.
constexpr bool all_digits8(std::uint64_t word) noexcept {
  constexpr std::uint64_t HIGH = 0xF0F0F0F0F0F0F0F0, ZEROS = 0x3030303030303030;
  return (((word & HIGH) ^ ZEROS) | (((word + 0x0606060606060606) & HIGH) ^ ZEROS)) == 0;
}

static_assert(all_digits8(load8("09876543")) && !all_digits8(load8("0987654A")) && !all_digits8(load8("/9876543")) &&
              !all_digits8(load8("098765:3")));

}  // namespace norvalt::text

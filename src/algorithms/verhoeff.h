#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace norvalt::algorithms::verhoeff {

using Row = std::array<std::uint8_t, 10>;

// Multiplication in the dihedral group D5: 0-4 are the rotations, 5-9 the
// reflections.
inline constexpr std::array<Row, 10> D = [] {
  std::array<Row, 10> d{};
  for (int j = 0; j < 10; ++j) {
    for (int k = 0; k < 10; ++k) {
      const int value = j < 5 ? (k < 5 ? (j + k) % 5 : 5 + (j + k) % 5)
                              : (k < 5 ? 5 + (j - k + 5) % 5 : (j - k + 5) % 5);
      d[j][k] = static_cast<std::uint8_t>(value);
    }
  }
  return d;
}();

// The position permutations: row 0 the identity, row 1 fixed, and each later
// row is row 1 applied to the row before it.
inline constexpr std::array<Row, 8> P = [] {
  std::array<Row, 8> p{};
  p[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  p[1] = {1, 5, 7, 6, 2, 8, 3, 0, 9, 4};
  for (int i = 2; i < 8; ++i) {
    for (int x = 0; x < 10; ++x) p[i][x] = p[1][p[i - 1][x]];
  }
  return p;
}();

// True for a non-empty string of ASCII digits, no separators, whose
// Verhoeff check digit is right.
bool validate_str(std::string_view text) noexcept;

}  // namespace norvalt::algorithms::verhoeff

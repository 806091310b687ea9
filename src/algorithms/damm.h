#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace norvalt::algorithms::damm {

// The order-10 weakly totally anti-symmetric quasigroup of the Damm check:
// row is the interim digit, column the next digit.
inline constexpr std::array<std::array<std::uint8_t, 10>, 10> TABLE = {{
    {0, 3, 1, 7, 5, 9, 8, 6, 4, 2},
    {7, 0, 9, 2, 1, 5, 4, 8, 6, 3},
    {4, 2, 0, 6, 8, 7, 1, 3, 5, 9},
    {1, 7, 5, 0, 9, 8, 3, 4, 2, 6},
    {6, 1, 2, 3, 0, 4, 5, 9, 7, 8},
    {3, 6, 7, 4, 2, 0, 9, 5, 8, 1},
    {5, 8, 6, 9, 7, 2, 0, 1, 3, 4},
    {8, 9, 4, 5, 3, 6, 2, 0, 1, 7},
    {9, 4, 3, 8, 6, 1, 7, 2, 0, 5},
    {2, 5, 8, 1, 4, 3, 6, 7, 9, 0},
}};

// True for a non-empty string of ASCII digits, no separators, that folds
// through TABLE to 0.
bool validate_str(std::string_view text) noexcept;

}  // namespace norvalt::algorithms::damm

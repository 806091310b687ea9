#pragma once

#include <cstdint>
#include <string_view>

#include "text/processor.h"

namespace norvalt::algorithms::mod97::vector {

// The longest IBAN-shaped text the vector pass takes: 34 bytes (a BBAN of
// at most 30 and the two check digits fill two 16-byte lanes), and the shortest: 8 (one word must fit
// inside the text).
inline constexpr std::size_t MIN_LENGTH = 8;
inline constexpr std::size_t MAX_LENGTH = 34;

// For a text of MIN_LENGTH to MAX_LENGTH bytes whose first two bytes are
// upper-case letters (an IBAN's country, which the caller has tested) and
// whose next two are digits: a number below 2^30 whose remainder by 97 is
// checked_rotated_remainder(text, 4), the check with those four moved to the
// end; NOT_ALNUM when byte 2 or 3 is not a digit or a later byte is neither a
// digit nor an upper-case letter. Left unreduced, so that the caller's
// "% 97 == 1" is one multiplication and a compare. With AVX2 or SSSE3, where
// the processor has it, one pass over 32 lanes; elsewhere the scalar fold.
// A plain number, not an optional, so that it comes back in a register.
inline constexpr std::uint32_t NOT_ALNUM = 0xFFFF'FFFF;
std::uint32_t iban_sum(std::string_view text) noexcept;

// The same by the scalar fold alone (reduced), whatever the processor: the
// reference the vector passes are checked against.
std::uint32_t iban_sum_scalar(std::string_view text) noexcept;

// Whether iban_sum takes the vector pass on this processor.
bool vector_pass_available() noexcept;

// Each pass by name, for the fuzz target to hold every one this processor
// runs to the scalar one; a pass it cannot run answers as the scalar one.
using text::processor::Pass;
using text::processor::PASSES;
std::uint32_t iban_sum_by(Pass pass, std::string_view text) noexcept;

}  // namespace norvalt::algorithms::mod97::vector

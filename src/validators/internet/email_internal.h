#pragma once

// What the tests and the fuzz targets call beside the e-mail validator's
// public functions.

#include <cstddef>
#include <optional>
#include <string_view>

#include "types/error_kind.h"

namespace norvalt::validators::email {

// The tests of an address one after another, in their order: the first one
// it fails, or none. The reference the one pass is held to, and the code
// validate gives.
std::optional<types::ErrorKind> test(std::string_view input) noexcept;

// All the tests in one pass over the bytes, with no branch on them: 0 for
// an address that fails any, else where its domain starts (after the @).
std::size_t one_pass(std::string_view input) noexcept;

// The same answer from the masks of text/byte_masks.h, by its vector pass
// or by its scalar one, for an address of 3 to 64 bytes; one_pass for any
// other. What the validator takes where the processor has the vector pass.
std::size_t masks_pass(std::string_view input, bool vector) noexcept;

}  // namespace norvalt::validators::email

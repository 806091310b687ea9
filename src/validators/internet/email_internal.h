#pragma once

// What the tests and the fuzz targets call beside the e-mail validator's
// public functions.

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/processor.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::email {

// The tests of an address one after another, in their order: the first one
// it fails, or none. The reference the one pass is held to, and the code
// validate gives.
std::optional<types::ErrorKind> test(std::string_view input) noexcept;

// All the tests in one pass over the bytes, with no branch on them: 0 for
// an address that fails any, else where its domain starts (after the @).
std::size_t one_pass(std::string_view input) noexcept;

// The ways to the masks of each byte's classes: the scalar one, the
// reference, and the vector passes where the processor runs them.
// A pass the processor does not run answers by the scalar one.
using text::processor::Pass;
using text::processor::PASSES;

// one_pass's answer from the masks by that pass, for an address of 3 to 64
// bytes; one_pass for any other. What the validator takes where the
// processor has a vector pass.
std::size_t masks_pass(std::string_view input, Pass pass) noexcept;

// The code of test from the same masks (none for an address they find
// valid); test itself past 64 bytes. What validate gives where the
// processor has a vector pass.
std::optional<types::ErrorKind> masks_code(std::string_view input, Pass pass) noexcept;

// validate by that pass (the scalar one: the one pass and the tests in order).
types::ValidationResult validate_by(Pass pass, std::string_view input) noexcept;

}  // namespace norvalt::validators::email

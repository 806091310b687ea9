#pragma once

#include <optional>
#include <utility>

#include "types/details.h"
#include "types/error_kind.h"
#include "types/inline_string.h"

namespace norvalt::types {

// The answer of every validator, returned by value; owns no heap memory.
// Invariant: is_valid exactly when error is empty; a failed result has empty
// texts and NoDetails.
struct ValidationResult {
  bool is_valid = false;
  InlineString compact;
  InlineString formatted;
  std::optional<ErrorKind> error;
  ResultDetails details;

  static constexpr ValidationResult invalid(ErrorKind kind) noexcept {
    ValidationResult result;
    result.error = kind;
    return result;
  }

  static constexpr ValidationResult valid(const InlineString& compact,
                                          const InlineString& formatted,
                                          ResultDetails details) noexcept {
    ValidationResult result;
    result.is_valid = true;
    result.compact = compact;
    result.formatted = formatted;
    result.details = std::move(details);
    return result;
  }
};

}  // namespace norvalt::types

#pragma once

#include <optional>
#include <string_view>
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

  // The text a details field names by place.
  constexpr std::string_view text(TextSlice slice) const noexcept {
    const InlineString& of = slice.of == TextSlice::Formatted ? formatted : compact;
    return of.as_str().substr(slice.offset, slice.size);
  }

  static constexpr ValidationResult invalid(ErrorKind kind) noexcept {
    ValidationResult result;
    result.error = kind;
    return result;
  }

  // Builds each field once, in place: default construction first would
  // clear both texts only to overwrite them.
  template <typename Details>
  static constexpr ValidationResult valid(const InlineString& compact, const InlineString& formatted,
                                          const Details& details) noexcept {
    return ValidationResult(compact, formatted, details);
  }

  constexpr ValidationResult() noexcept = default;

 private:
  template <typename Details>
  constexpr ValidationResult(const InlineString& compact_text, const InlineString& formatted_text,
                             const Details& kind_details) noexcept
      : is_valid(true), compact(compact_text), formatted(formatted_text), details(kind_details) {}
};

}  // namespace norvalt::types

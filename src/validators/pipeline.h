#pragma once

#include <optional>
#include <string_view>

#include "text/compaction.h"
#include "types/error_kind.h"
#include "types/inline_string.h"
#include "types/validation_result.h"

namespace norvalt::validators::pipeline {

// The shape every compacting validator shares: an empty input fails with
// invalid_length; the input is compacted by the validator's rule; Test runs
// the validator's tests in their order on the compact text and answers the
// first that fails, or nothing; Build makes the valid result from the
// compact text. The verdict and the result are the same path (judged) with
// other ends, so they can never disagree; the verdict builds nothing.

namespace detail {

// The way of an input that is not its own compact text: compacted first.
template <const text::Compactor& Compact, auto Test, bool Keep, typename Pass, typename Fail>
constexpr auto compacted_then_judged(std::string_view input, Pass pass, Fail fail) noexcept {
  if constexpr (Keep) {
    const text::Compacted compacted = Compact(input);
    if (compacted.error) return fail(*compacted.error);
    if (const std::optional<types::ErrorKind> error = Test(compacted.text.as_str())) return fail(*error);
    return pass(compacted.text.as_str(), &compacted.text);
  } else {
    const text::Scratch compacted = Compact.scratch(input);
    if (compacted.error) return fail(*compacted.error);
    if (const std::optional<types::ErrorKind> error = Test(compacted.text())) return fail(*error);
    return pass(compacted.text(), nullptr);
  }
}

// fail(error) at the first failure, else pass(compact text, stored), where
// stored is the compaction's own copy, or nullptr for an input that is
// already compact: that one is tested where it stands, with no copy made
// (a copy was a fifth of some verdicts). Only a result keeps the compaction
// (Keep); a verdict's goes to scratch storage, which is never handed on.
// The compaction's way is a function of its own, so that the test in
// place stays small enough to be inlined into its caller.
template <const text::Compactor& Compact, auto Test, bool Keep, typename Pass, typename Fail>
constexpr auto judged(std::string_view input, Pass pass, Fail fail) noexcept {
  if (input.empty()) return fail(types::ErrorKind::InvalidLength);
  if (Compact.is_compact(input)) {
    if (const std::optional<types::ErrorKind> error = Test(input)) return fail(*error);
    return pass(input, nullptr);
  }
  return compacted_then_judged<Compact, Test, Keep>(input, pass, fail);
}

}  // namespace detail

template <const text::Compactor& Compact, auto Test>
bool verdict(std::string_view input) noexcept {
  return detail::judged<Compact, Test, false>(
      input, [](std::string_view, const types::InlineString*) { return true; }, [](types::ErrorKind) { return false; });
}

template <const text::Compactor& Compact, auto Test, auto Build>
types::ValidationResult result(std::string_view input) noexcept {
  return detail::judged<Compact, Test, true>(
      input,
      [](std::string_view compact, const types::InlineString* stored) {
        if (stored != nullptr) return Build(*stored);
        // The input was its own compact text: copied once, for the result.
        types::InlineString copy;
        copy.append(compact);
        return Build(copy);
      },
      [](types::ErrorKind error) { return types::ValidationResult::invalid(error); });
}

}  // namespace norvalt::validators::pipeline

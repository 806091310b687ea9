#include "validators/securities/sedol_completion.h"

#include <optional>

#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/securities/sedol.h"

namespace norvalt::completion::sedol {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != validators::sedol::LENGTH - 1) return std::nullopt;
    // No check digit makes a SEDOL of a digit followed by letters.
    if (text::is_digit(rest[0]) && !text::all_digits(rest)) return std::nullopt;
    const std::optional<char> check = validators::sedol::check_digit(rest);
    if (!check) return std::nullopt;
    return answer::character(*check);
  });
}

}  // namespace norvalt::completion::sedol

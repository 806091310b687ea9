#include "validators/securities/figi_completion.h"

#include <optional>

#include "completion/answer.h"
#include "text/compaction.h"
#include "validators/securities/figi.h"

namespace norvalt::completion::figi {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != validators::figi::LENGTH - 1) return std::nullopt;
    const std::optional<char> check = validators::figi::check_digit(rest);
    // No check digit makes a FIGI of a prefix the standard withholds.
    if (!check || !validators::figi::has_prefix(rest)) return std::nullopt;
    return answer::character(*check);
  });
}

}  // namespace norvalt::completion::figi

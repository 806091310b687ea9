#include "validators/securities/cusip_completion.h"

#include <optional>

#include "completion/answer.h"
#include "text/compaction.h"
#include "validators/securities/cusip.h"

namespace norvalt::completion::cusip {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != validators::cusip::LENGTH - 1) return std::nullopt;
    const std::optional<char> check = validators::cusip::check_digit(rest);
    if (!check) return std::nullopt;
    return answer::character(*check);
  });
}

}  // namespace norvalt::completion::cusip

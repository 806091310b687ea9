#include "validators/securities/isin_completion.h"

#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/securities/isin.h"

namespace norvalt::completion::isin {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != validators::isin::LENGTH - 1) return std::nullopt;
    if (!text::is_upper(rest[0]) || !text::is_upper(rest[1])) return std::nullopt;
    // The check digit stands in the place that is not doubled, so the rest's last digit is.
    const std::optional<unsigned> sum = validators::isin::expanded_luhn_sum(rest, 1);
    if (!sum) return std::nullopt;
    return answer::character(static_cast<char>('0' + (10 - *sum % 10) % 10));
  });
}

}  // namespace norvalt::completion::isin

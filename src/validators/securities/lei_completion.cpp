#include "validators/securities/lei_completion.h"

#include <cstddef>
#include <cstdint>

#include "algorithms/mod97.h"
#include "completion/answer.h"
#include "text/compaction.h"

namespace norvalt::completion::lei {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};
constexpr std::size_t REST = 18;  // twenty characters less the two check digits

}  // namespace

answer::Text check_digits(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != REST) return std::nullopt;
    const std::optional<std::uint32_t> remainder = algorithms::mod97::checked_remainder(rest);
    if (!remainder) return std::nullopt;
    return answer::two_digits(algorithms::mod97::check_value(*remainder));
  });
}

}  // namespace norvalt::completion::lei

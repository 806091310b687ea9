#include "validators/national/ca/bn_completion.h"

#include "algorithms/luhn.h"
#include "text/ascii.h"
#include "text/compaction.h"

namespace norvalt::completion::ca::bn {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 8 || !text::all_digits(rest)) return std::nullopt;
    return answer::character(static_cast<char>('0' + algorithms::luhn::check_digit(rest)));
  });
}

}  // namespace norvalt::completion::ca::bn

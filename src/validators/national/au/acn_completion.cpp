#include "validators/national/au/acn_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/au/acn.h"

namespace norvalt::completion::au::acn {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 8 || !text::all_digits(rest)) return std::nullopt;
    return answer::character(validators::au::acn::check_digit(rest));
  });
}

}  // namespace norvalt::completion::au::acn

#include "validators/national/au/abn_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/au/abn.h"

namespace norvalt::completion::au::abn {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digits(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 9 || !text::all_digits(rest)) return std::nullopt;
    return answer::two_digits(validators::au::abn::check_digits(rest));
  });
}

}  // namespace norvalt::completion::au::abn

#include "validators/gs1/ean_completion.h"

#include "algorithms/gs1.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"

namespace norvalt::completion::ean {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if ((rest.size() != 7 && rest.size() != 12) || !text::all_digits(rest)) return std::nullopt;
    return answer::character(algorithms::gs1::check_digit(rest));
  });
}

}  // namespace norvalt::completion::ean

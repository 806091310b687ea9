#include "validators/national/us/aba_completion.h"

#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/us/aba.h"

namespace norvalt::completion::us::aba {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  namespace aba = validators::us::aba;
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != aba::LENGTH - 1 || !text::all_digits(rest) || !aba::type_of(rest)) return std::nullopt;
    return answer::character(aba::check_digit(rest));
  });
}

}  // namespace norvalt::completion::us::aba

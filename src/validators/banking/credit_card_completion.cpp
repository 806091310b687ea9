#include "validators/banking/credit_card_completion.h"

#include "algorithms/luhn.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"

namespace norvalt::completion::credit_card {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() < 11 || rest.size() > 18 || !text::all_digits(rest)) return std::nullopt;
    return answer::character(static_cast<char>('0' + algorithms::luhn::check_digit(rest)));
  });
}

}  // namespace norvalt::completion::credit_card

#include "validators/devices/imei_completion.h"

#include "algorithms/luhn.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/devices/imei.h"

namespace norvalt::completion::imei {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != validators::imei::TAC + validators::imei::SERIAL || !text::all_digits(rest)) return std::nullopt;
    return answer::character(static_cast<char>('0' + algorithms::luhn::check_digit(rest)));
  });
}

}  // namespace norvalt::completion::imei

#include "validators/national/no/orgnr_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/no/orgnr.h"

namespace norvalt::completion::no::orgnr {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 8 || !text::all_digits(rest)) return std::nullopt;
    const unsigned check = validators::no::orgnr::check_digit(rest);
    if (check == 10) return std::nullopt;
    return answer::character(static_cast<char>('0' + check));
  });
}

}  // namespace norvalt::completion::no::orgnr

#include "validators/national/ch/uid_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/ch/uid.h"

namespace norvalt::completion::ch::uid {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 11 || rest.substr(0, 3) != "CHE" || !text::all_digits(rest.substr(3))) return std::nullopt;
    const unsigned check = validators::ch::uid::check_digit(rest.substr(3));
    if (check == 10) return std::nullopt;
    return answer::character(static_cast<char>('0' + check));
  });
}

}  // namespace norvalt::completion::ch::uid

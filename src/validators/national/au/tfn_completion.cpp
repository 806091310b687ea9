#include "validators/national/au/tfn_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/au/tfn.h"

namespace norvalt::completion::au::tfn {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 8 || !text::all_digits(rest)) return std::nullopt;
    // The last weight is 10, which is -1 mod 11: the digit is the sum of the others mod 11.
    constexpr unsigned FIRST_EIGHT[8] = {1, 4, 3, 7, 5, 8, 6, 9};
    unsigned sum = 0;
    for (std::size_t i = 0; i < 8; ++i) sum += FIRST_EIGHT[i] * text::digit_value(static_cast<unsigned char>(rest[i]));
    if (sum % 11 == 10) return std::nullopt;
    return answer::character(static_cast<char>('0' + sum % 11));
  });
}

}  // namespace norvalt::completion::au::tfn

#include "validators/national/nz/ird_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/nz/ird.h"

namespace norvalt::completion::nz::ird {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    const std::size_t n = rest.size();
    if ((n != 7 && n != 8) || !text::all_digits(rest)) return std::nullopt;
    char number[9] = {'0'};
    for (std::size_t i = 0; i < n; ++i) number[8 - n + i] = rest[i];
    const std::optional<char> check = validators::nz::ird::check_digit(std::string_view(number, 8));
    if (!check) return std::nullopt;
    number[8] = *check;
    if (!validators::nz::ird::in_range(std::string_view(number, 9))) return std::nullopt;
    return answer::character(*check);
  });
}

}  // namespace norvalt::completion::nz::ird

#include "validators/publishing/ismn_completion.h"

#include <cstddef>

#include "algorithms/gs1.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/publishing/ismn.h"

namespace norvalt::completion::ismn {
namespace {

constexpr text::Compactor COMPACT{validators::ismn::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() == 9 && rest[0] == 'M' && text::all_digits(rest.substr(1))) {
      // the check digit of the thirteen-digit form: 9790 and the eight digits
      char body[12] = {'9', '7', '9', '0'};
      for (std::size_t i = 1; i < 9; ++i) body[3 + i] = rest[i];
      return answer::character(algorithms::gs1::check_digit({body, 12}));
    }
    if (rest.size() == 12 && rest.starts_with("9790") && text::all_digits(rest))
      return answer::character(algorithms::gs1::check_digit(rest));
    return std::nullopt;
  });
}

}  // namespace norvalt::completion::ismn

#include "validators/publishing/issn_completion.h"

#include "algorithms/mod11.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/publishing/issn.h"

namespace norvalt::completion::issn {
namespace {

constexpr text::Compactor COMPACT{validators::issn::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 7 || !text::all_digits(rest)) return std::nullopt;
    return answer::character(algorithms::mod11::check_character(rest));
  });
}

}  // namespace norvalt::completion::issn

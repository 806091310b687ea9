#include "validators/gs1/sscc_completion.h"

#include "algorithms/gs1.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/gs1/sscc.h"

namespace norvalt::completion::sscc {
namespace {

constexpr text::Compactor COMPACT{validators::sscc::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != validators::sscc::LENGTH - 1 || !text::all_digits(rest)) return std::nullopt;
    return answer::character(algorithms::gs1::check_digit(rest));
  });
}

}  // namespace norvalt::completion::sscc

#include "validators/gs1/gtin_completion.h"

#include "algorithms/gs1.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/gs1/gtin.h"

namespace norvalt::completion::gtin {
namespace {

constexpr text::Compactor COMPACT{validators::gtin::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (!validators::gtin::is_gtin_length(rest.size() + 1) || !text::all_digits(rest)) return std::nullopt;
    return answer::character(algorithms::gs1::check_digit(rest));
  });
}

}  // namespace norvalt::completion::gtin

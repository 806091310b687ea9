#include "validators/parties/isni_completion.h"

#include "algorithms/mod11_2.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/parties/isni.h"

namespace norvalt::completion::isni {
namespace {

constexpr text::Compactor COMPACT{validators::isni::COMPACTION};

}  // namespace

answer::Text check_character(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != validators::isni::LENGTH - 1 || !text::all_digits(rest)) return std::nullopt;
    return answer::character(algorithms::mod11_2::check_character(rest));
  });
}

}  // namespace norvalt::completion::isni

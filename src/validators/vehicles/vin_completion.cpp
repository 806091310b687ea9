#include "validators/vehicles/vin_completion.h"

#include "completion/answer.h"
#include "text/compaction.h"
#include "validators/vehicles/vin.h"

namespace norvalt::completion::vin {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_character(std::string_view input) noexcept {
  using validators::vin::CHECK;
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view text) -> answer::Text {
    if (text.size() != validators::vin::LENGTH) return std::nullopt;
    // The place of the check character may hold anything, as in a VIN still to complete.
    if (!validators::vin::has_charset(text.substr(0, CHECK)) || !validators::vin::has_charset(text.substr(CHECK + 1)))
      return std::nullopt;
    return answer::character(validators::vin::check_character(text));
  });
}

}  // namespace norvalt::completion::vin

#include "validators/national/in/gstin_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/in/gstin.h"

namespace norvalt::completion::in::gstin {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_character(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 14) return std::nullopt;
    for (const char c : rest)
      if (!text::is_upper_alnum(static_cast<unsigned char>(c))) return std::nullopt;
    return answer::character(validators::in::gstin::check_character(rest));
  });
}

}  // namespace norvalt::completion::in::gstin

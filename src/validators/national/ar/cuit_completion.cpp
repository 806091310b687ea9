#include "validators/national/ar/cuit_completion.h"

#include "text/compaction.h"
#include "validators/national/ar/cuit.h"

namespace norvalt::completion::ar::cuit {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::ar::cuit::check_part);
}

}  // namespace norvalt::completion::ar::cuit

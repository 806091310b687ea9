#include "validators/national/co/nit_completion.h"

#include "text/compaction.h"
#include "validators/national/co/nit.h"

namespace norvalt::completion::co::nit {
namespace {

constexpr text::Compactor COMPACT{validators::co::nit::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::co::nit::check_part);
}

}  // namespace norvalt::completion::co::nit

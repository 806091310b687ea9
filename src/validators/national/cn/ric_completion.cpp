#include "validators/national/cn/ric_completion.h"

#include "text/compaction.h"
#include "validators/national/cn/ric.h"

namespace norvalt::completion::cn::ric {
namespace {

constexpr text::Compactor COMPACT{validators::cn::ric::COMPACTION};

}  // namespace

answer::Text check_character(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::cn::ric::check_part);
}

}  // namespace norvalt::completion::cn::ric

#include "validators/national/cn/uscc_completion.h"

#include "text/compaction.h"
#include "validators/national/cn/uscc.h"

namespace norvalt::completion::cn::uscc {
namespace {

constexpr text::Compactor COMPACT{validators::cn::uscc::COMPACTION};

}  // namespace

answer::Text check_character(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::cn::uscc::check_part);
}

}  // namespace norvalt::completion::cn::uscc

#include "validators/national/jp/cn_completion.h"

#include "text/compaction.h"
#include "validators/national/jp/cn.h"

namespace norvalt::completion::jp::cn {
namespace {

constexpr text::Compactor COMPACT{validators::jp::cn::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::jp::cn::check_part);
}

}  // namespace norvalt::completion::jp::cn

#include "validators/national/tr/vkn_completion.h"

#include "text/compaction.h"
#include "validators/national/tr/vkn.h"

namespace norvalt::completion::tr::vkn {
namespace {

constexpr text::Compactor COMPACT{validators::tr::vkn::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::tr::vkn::check_part);
}

}  // namespace norvalt::completion::tr::vkn

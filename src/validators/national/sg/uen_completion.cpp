#include "validators/national/sg/uen_completion.h"

#include "text/compaction.h"
#include "validators/national/sg/uen.h"

namespace norvalt::completion::sg::uen {
namespace {

constexpr text::Compactor COMPACT{validators::sg::uen::COMPACTION};

}  // namespace

answer::Text check_letter(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::sg::uen::check_part);
}

}  // namespace norvalt::completion::sg::uen

#include "validators/national/do/rnc_completion.h"

#include "text/compaction.h"
#include "validators/national/do/rnc.h"

namespace norvalt::completion::do_::rnc {
namespace {

constexpr text::Compactor COMPACT{validators::do_::rnc::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::do_::rnc::check_part);
}

}  // namespace norvalt::completion::do_::rnc

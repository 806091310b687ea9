#include "validators/national/tw/ubn_completion.h"

#include "text/compaction.h"
#include "validators/national/tw/ubn.h"

namespace norvalt::completion::tw::ubn {
namespace {

constexpr text::Compactor COMPACT{validators::tw::ubn::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::tw::ubn::check_part);
}

}  // namespace norvalt::completion::tw::ubn

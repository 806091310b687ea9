#include "validators/national/ru/inn_completion.h"

#include "text/compaction.h"
#include "validators/national/ru/inn.h"

namespace norvalt::completion::ru::inn {
namespace {

constexpr text::Compactor COMPACT{validators::ru::inn::COMPACTION};

}  // namespace

answer::Text check_digits(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::ru::inn::check_part);
}

}  // namespace norvalt::completion::ru::inn

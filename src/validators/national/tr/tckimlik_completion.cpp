#include "validators/national/tr/tckimlik_completion.h"

#include "text/compaction.h"
#include "validators/national/tr/tckimlik.h"

namespace norvalt::completion::tr::tckimlik {
namespace {

constexpr text::Compactor COMPACT{validators::tr::tckimlik::COMPACTION};

}  // namespace

answer::Text check_digits(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::tr::tckimlik::check_part);
}

}  // namespace norvalt::completion::tr::tckimlik

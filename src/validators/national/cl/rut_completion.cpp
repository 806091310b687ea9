#include "validators/national/cl/rut_completion.h"

#include "text/compaction.h"
#include "validators/national/cl/rut.h"

namespace norvalt::completion::cl::rut {
namespace {

constexpr text::Compactor COMPACT{validators::cl::rut::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, validators::cl::rut::check_part);
}

}  // namespace norvalt::completion::cl::rut

#include "validators/national/br/cpf_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/br/cpf.h"

namespace norvalt::completion::br::cpf {
namespace {

constexpr text::Compactor COMPACT{text::NUMBER_RULE};

}  // namespace

answer::Text check_digits(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 9 || !text::all_digits(rest)) return std::nullopt;
    char checks[2];
    validators::br::cpf::check_digits(rest, checks);
    return answer::text(std::string_view(checks, 2));
  });
}

}  // namespace norvalt::completion::br::cpf

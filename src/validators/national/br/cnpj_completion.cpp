#include "validators/national/br/cnpj_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/br/cnpj.h"

namespace norvalt::completion::br::cnpj {
namespace {

constexpr text::Compactor COMPACT{validators::br::cnpj::COMPACTION};

}  // namespace

answer::Text check_digits(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (rest.size() != 12) return std::nullopt;
    for (const char c : rest)
      if (!text::is_upper_alnum(static_cast<unsigned char>(c))) return std::nullopt;
    char checks[2];
    validators::br::cnpj::check_digits(rest, checks);
    return answer::text(std::string_view(checks, 2));
  });
}

}  // namespace norvalt::completion::br::cnpj

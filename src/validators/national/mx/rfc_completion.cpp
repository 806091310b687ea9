#include "validators/national/mx/rfc_completion.h"

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/mx/rfc.h"

namespace norvalt::completion::mx::rfc {
namespace {

constexpr text::Compactor COMPACT{text::CODE_RULE};

}  // namespace

answer::Text check_character(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    const std::size_t n = rest.size();
    if (n != 11 && n != 12) return std::nullopt;
    const std::size_t letters = n - 8;
    for (std::size_t i = 0; i < n; ++i) {
      const auto c = static_cast<unsigned char>(rest[i]);
      const bool fits = i < letters       ? text::is_upper(c) || c == '&'
                        : i < letters + 6 ? text::is_digit(c)
                                          : text::is_upper_alnum(c);
      if (!fits) return std::nullopt;
    }
    if (!validators::mx::rfc::is_date(rest.substr(letters, 6))) return std::nullopt;
    return answer::character(validators::mx::rfc::check_character(rest));
  });
}

}  // namespace norvalt::completion::mx::rfc

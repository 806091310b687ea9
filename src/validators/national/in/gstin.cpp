#include "validators/national/in/gstin.h"

#include <optional>

#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/national/in/pan.h"
#include "validators/pipeline.h"

namespace norvalt::validators::in::gstin {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{text::CODE_RULE};

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != 15) return ErrorKind::InvalidLength;
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(compact[i]); };
  if (!text::is_digit(at(0)) || !text::is_digit(at(1)) || !pan::has_shape(compact.substr(2, 10)) ||
      !text::is_upper_alnum(at(12)) || !text::is_upper_alnum(at(13)) || !text::is_upper_alnum(at(14)))
    return ErrorKind::InvalidCharset;
  if (!is_state(compact.substr(0, 2)) || !pan::is_issued(compact.substr(2, 10)) || compact[12] == '0' ||
      compact[13] != 'Z')
    return ErrorKind::InvalidStructure;
  if (check_character(compact) != compact[14]) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact) noexcept {
  const std::string_view number = compact.as_str();
  return ValidationResult::valid(compact, compact,
                                 types::details::InGstin{.state = types::Code<2>::from(number.substr(0, 2)),
                                                         .pan = types::Code<10>::from(number.substr(2, 10))});
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::in::gstin

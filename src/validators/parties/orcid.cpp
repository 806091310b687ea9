#include "validators/parties/orcid.h"

#include <optional>

#include "text/compaction.h"
#include "text/grouping.h"
#include "types/details.h"
#include "validators/parties/isni.h"
#include "validators/pipeline.h"

namespace norvalt::validators::orcid {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

ValidationResult build(const types::InlineString& compact_text) noexcept {
  return ValidationResult::valid(compact_text, text::group(compact_text.as_str(), '-', {4}), types::details::Orcid{});
}

// The blocks ISNI reserved for ORCID, both ends included, as ORCID states
// them (sixteen characters compared as text; X sorts after the digits):
// the first from 2012, the second from 2023.
struct Block {
  std::string_view first, last;
};
constexpr Block BLOCKS[] = {
    {"0000000150000007", "0000000350000001"},
    {"0009000000000000", "0009001000000000"},
};

std::optional<ErrorKind> strict_test(std::string_view compact) noexcept {
  if (const std::optional<ErrorKind> error = isni::test(compact)) return error;
  if (!strict::in_orcid_block(compact)) return ErrorKind::InvalidPrefix;
  return std::nullopt;
}

}  // namespace

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, isni::test>(input); }

ValidationResult validate(std::string_view input) noexcept {
  return pipeline::result<COMPACT, isni::test, build>(input);
}

namespace strict {

bool in_orcid_block(std::string_view compact) noexcept {
  for (const Block& block : BLOCKS)
    if (compact >= block.first && compact <= block.last) return true;
  return false;
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, strict_test>(input); }

ValidationResult validate(std::string_view input) noexcept {
  return pipeline::result<COMPACT, strict_test, build>(input);
}

}  // namespace strict

}  // namespace norvalt::validators::orcid

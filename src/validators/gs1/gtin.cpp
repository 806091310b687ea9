#include "validators/gs1/gtin.h"

#include <cstddef>
#include <optional>

#include "algorithms/gs1.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "types/details.h"
#include "validators/gs1/prefixes.h"
#include "validators/pipeline.h"

namespace norvalt::validators::gtin {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

constexpr types::GtinType type_of(std::size_t n) noexcept {
  switch (n) {
    case 8: return types::GtinType::Gtin8;
    case 12: return types::GtinType::Gtin12;
    case 13: return types::GtinType::Gtin13;
    default: return types::GtinType::Gtin14;
  }
}

// The valid result, from the compact text that passed every test.
ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  const std::size_t n = compact.size();
  types::details::Gtin details;
  details.gtin_type = type_of(n);
  for (std::size_t i = 0; i < 14 - n; ++i) details.gtin14.bytes[i] = '0';
  for (std::size_t i = 0; i < n; ++i) details.gtin14.bytes[14 - n + i] = compact[i];
  // The prefix is read from the GTIN-13 form (the GTIN-14 without its
  // indicator digit); one that starts 00000 holds a GTIN-8.
  const std::string_view gtin13 = details.gtin14.as_str().substr(1);
  details.prefix =
      gtin13.starts_with("00000") ? gs1::prefixes::of_gtin8(gtin13.substr(5)) : gs1::prefixes::of(gtin13.substr(0, 3));
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (!is_gtin_length(compact.size())) return ErrorKind::InvalidLength;
  if (!text::all_digits(compact)) return ErrorKind::InvalidCharset;
  if (!algorithms::gs1::is_valid(compact)) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::gtin

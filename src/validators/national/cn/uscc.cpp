#include "validators/national/cn/uscc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ascii.h"
#include "validators/pipeline.h"

namespace norvalt::validators::cn::uscc {
namespace {

using types::ErrorKind;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

constexpr std::string_view ALPHABET = "0123456789ABCDEFGHJKLMNPQRTUWXY";
constexpr std::uint8_t NONE = 0xff;

// Each byte's value in the alphabet, NONE for the rest.
constexpr std::array<std::uint8_t, 256> VALUES = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(NONE);
  for (std::size_t i = 0; i < ALPHABET.size(); ++i)
    values[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::uint8_t>(i);
  return values;
}();

constexpr bool in_alphabet(std::string_view text) noexcept {
  unsigned none = 0;
  for (const char c : text) none |= VALUES[static_cast<unsigned char>(c)] == NONE;
  return none == 0;
}

// The caller guarantees seventeen characters of the alphabet.
char check_character(std::string_view body) noexcept {
  unsigned sum = 0, weight = 1;
  for (std::size_t i = 0; i < LENGTH - 1; ++i) {
    sum += weight * VALUES[static_cast<unsigned char>(body[i])];
    weight = weight * 3 % 31;
  }
  return ALPHABET[(31 - sum % 31) % 31];
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  if (compact.size() != LENGTH) return ErrorKind::InvalidLength;
  if (!in_alphabet(compact)) return ErrorKind::InvalidCharset;
  if (!text::all_digits(compact.substr(2, 6))) return ErrorKind::InvalidStructure;
  if (check_character(compact) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::CnUscc details;
  details.authority = decltype(details.authority)::from(compact);
  details.entity_type = decltype(details.entity_type)::from(compact.substr(1));
  details.region = decltype(details.region)::from(compact.substr(2));
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  if (body.size() != LENGTH - 1 || !in_alphabet(body) || !text::all_digits(body.substr(2, 6))) return std::nullopt;
  return completion::answer::character(check_character(body));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::cn::uscc

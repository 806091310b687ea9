#include "validators/national/sg/uen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ascii.h"
#include "validators/pipeline.h"

namespace norvalt::validators::sg::uen {
namespace {

using types::ErrorKind;
using types::SgUenForm;
using types::ValidationResult;

constexpr text::Compactor COMPACT{COMPACTION};

// The entity types of the third form, as the registry (ACRA) lists them.
constexpr std::string_view ENTITY_TYPES[] = {
    "CC", "CD", "CH", "CL", "CM", "CP", "CS", "CX", "DP", "FB", "FC", "FM", "FN", "GA", "GB", "GS", "HS", "LL", "LP",
    "MB", "MC", "MD", "MH", "MM", "MQ", "NB", "NR", "PA", "PB", "PF", "RF", "RP", "SM", "SS", "TC", "TU", "VH", "XL"};

// One flag per pair of capitals, so the look-up is one load.
constexpr std::array<bool, 26 * 26> ENTITY_TYPE_SET = [] {
  std::array<bool, 26 * 26> set{};
  for (const std::string_view code : ENTITY_TYPES) set[(code[0] - 'A') * 26 + (code[1] - 'A')] = true;
  return set;
}();

bool is_entity_type(std::string_view code) noexcept {
  const auto first = static_cast<unsigned char>(code[0]), second = static_cast<unsigned char>(code[1]);
  return text::is_upper(first) && text::is_upper(second) && ENTITY_TYPE_SET[(first - 'A') * 26u + (second - 'A')];
}

// Letters and digits by their place in the alphabet of the third form's check.
constexpr std::string_view ALPHABET = "ABCDEFGHJKLMNPQRSTUVWX0123456789";
constexpr std::array<std::uint8_t, 256> PLACES = [] {
  std::array<std::uint8_t, 256> places{};
  for (std::size_t i = 0; i < ALPHABET.size(); ++i)
    places[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::uint8_t>(i);
  return places;
}();

bool all_upper_alnum(std::string_view text) noexcept {
  for (const char c : text)
    if (!text::is_upper_alnum(static_cast<unsigned char>(c))) return false;
  return true;
}

unsigned weighted(std::string_view digits, const unsigned* weights) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i)
    sum += weights[i] * text::digit_value(static_cast<unsigned char>(digits[i]));
  return sum;
}

// The form of a body (the text without its check letter), or nothing
// where it has the shape of none.
std::optional<SgUenForm> form_of(std::string_view body) noexcept {
  if (body.size() == 8) return text::all_digits(body) ? std::optional(SgUenForm::Business) : std::nullopt;
  if (body.size() != 9) return std::nullopt;
  if (text::all_digits(body)) return SgUenForm::LocalCompany;
  const char century = body[0];
  if ((century == 'R' || century == 'S' || century == 'T') && text::all_digits(body.substr(1, 2)) &&
      is_entity_type(body.substr(3, 2)) && text::all_digits(body.substr(5)))
    return SgUenForm::Other;
  return std::nullopt;
}

// The caller guarantees a body of the form.
char check_letter(std::string_view body, SgUenForm form) noexcept {
  switch (form) {
    case SgUenForm::Business: {
      constexpr unsigned WEIGHTS[] = {10, 4, 9, 3, 8, 2, 7, 1};
      return "XMKECAWLJDB"[weighted(body, WEIGHTS) % 11];
    }
    case SgUenForm::LocalCompany: {
      constexpr unsigned WEIGHTS[] = {10, 8, 6, 4, 9, 7, 5, 3, 1};
      return "ZKCMDNERGWH"[weighted(body, WEIGHTS) % 11];
    }
    case SgUenForm::Other: break;
  }
  // The third form's body holds only characters of the alphabet; the sum less 5.
  constexpr unsigned WEIGHTS[] = {4, 3, 5, 3, 10, 2, 2, 5, 7};
  unsigned sum = 0;
  for (std::size_t i = 0; i < body.size(); ++i) sum += WEIGHTS[i] * PLACES[static_cast<unsigned char>(body[i])];
  return ALPHABET[(sum + 6) % 11];
}

std::optional<ErrorKind> test(std::string_view compact) noexcept {
  const std::size_t n = compact.size();
  if (n != 9 && n != 10) return ErrorKind::InvalidLength;
  if (!all_upper_alnum(compact)) return ErrorKind::InvalidCharset;
  const std::string_view body = compact.substr(0, n - 1);
  const std::optional<SgUenForm> form = form_of(body);
  if (!form || !text::is_upper(static_cast<unsigned char>(compact.back()))) return ErrorKind::InvalidStructure;
  if (check_letter(body, *form) != compact.back()) return ErrorKind::InvalidChecksum;
  return std::nullopt;
}

ValidationResult build(const types::InlineString& compact_text) noexcept {
  const std::string_view compact = compact_text.as_str();
  types::details::SgUen details;
  details.form = *form_of(compact.substr(0, compact.size() - 1));
  if (details.form == SgUenForm::Other) details.entity_type = types::Code<2>::from(compact.substr(3));
  return ValidationResult::valid(compact_text, compact_text, details);
}

}  // namespace

completion::answer::Text check_part(std::string_view body) noexcept {
  const std::optional<SgUenForm> form = form_of(body);
  if (!form) return std::nullopt;
  return completion::answer::character(check_letter(body, *form));
}

bool is_valid(std::string_view input) noexcept { return pipeline::verdict<COMPACT, test>(input); }

ValidationResult validate(std::string_view input) noexcept { return pipeline::result<COMPACT, test, build>(input); }

}  // namespace norvalt::validators::sg::uen

#include "validators/banking/iban_completion.h"

#include <cstddef>
#include <cstdint>

#include "algorithms/mod97.h"
#include "completion/answer.h"
#include "data/iban_registry.h"
#include "text/compaction.h"
#include "validators/banking/iban.h"
#include "validators/banking/iban_strict.h"

namespace norvalt::completion::iban {
namespace {

using data::iban_registry::Country;

static_assert(data::iban_registry::MAX_LENGTH <= answer::Short::CAPACITY);

// The check digits of a country's IBAN with this BBAN, or nothing where
// the BBAN cannot be one of the country: its length, its characters, then
// the registry's shape. The BBAN, the country and 00 leave a remainder r:
// 98 - r completes them.
std::optional<std::uint32_t> check_of(const Country& country, std::string_view bban) noexcept {
  if (bban.size() != country.bban.size()) return std::nullopt;
  const char head[4] = {country.code[0], country.code[1], '0', '0'};
  const std::optional<std::uint32_t> remainder =
      algorithms::mod97::checked_remainder_of(bban, std::string_view(head, 4));
  if (!remainder || !validators::iban::strict::has_registry_shape(country, bban)) return std::nullopt;
  return 98 - *remainder;
}

// The number of bytes of the first two UTF-8 characters of text (a lead
// byte and its continuation bytes each), or nothing if text has fewer: the
// placeholders may be any characters, not only ASCII ones.
constexpr std::optional<std::size_t> two_characters(std::string_view text) noexcept {
  const auto continuation = [&](std::size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
  std::size_t end = 0;
  for (int character = 0; character < 2; ++character) {
    if (end == text.size()) return std::nullopt;
    ++end;
    while (end < text.size() && continuation(end)) ++end;
  }
  return end;
}

static_assert(two_characters("00") == 2u && two_characters("\xC3\xA9?1") == 3u && !two_characters("0"));

}  // namespace

answer::Text check_digits(std::string_view input) noexcept {
  return validators::iban::COMPACT.on_compact(input, answer::Text{}, [](std::string_view compact) -> answer::Text {
    const Country* country = data::iban_registry::find(compact.substr(0, 2));
    if (country == nullptr) return std::nullopt;  // also for fewer than two bytes
    const std::optional<std::size_t> placeholders = two_characters(compact.substr(2));
    if (!placeholders) return std::nullopt;
    const std::optional<std::uint32_t> check = check_of(*country, compact.substr(2 + *placeholders));
    if (!check) return std::nullopt;
    return answer::two_digits(*check);
  });
}

answer::Text make(std::string_view country_input, std::string_view bban_input) noexcept {
  const auto country_of = [](std::string_view code) -> const Country* {
    return code.size() == 2 ? data::iban_registry::find(code) : nullptr;
  };
  const Country* country =
      validators::iban::COMPACT.on_compact(country_input, static_cast<const Country*>(nullptr), country_of);
  if (country == nullptr) return std::nullopt;
  return validators::iban::COMPACT.on_compact(
      bban_input, answer::Text{}, [country](std::string_view bban) -> answer::Text {
        const std::optional<std::uint32_t> check = check_of(*country, bban);
        if (!check) return std::nullopt;
        const char head[4] = {country->code[0], country->code[1], static_cast<char>('0' + *check / 10),
                              static_cast<char>('0' + *check % 10)};
        return answer::text(std::string_view(head, 4), bban);
      });
}

}  // namespace norvalt::completion::iban

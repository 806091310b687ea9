#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/error_kind.h"
#include "types/validation_result.h"

namespace norvalt::validators::vin {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset};
}();

inline constexpr std::size_t LENGTH = 17;
inline constexpr std::size_t CHECK = 8;       // the place of the check character
inline constexpr std::size_t MODEL_YEAR = 9;  // the place of the model-year character

namespace detail {

// A character's value in the check sum: a digit its own, a letter its
// transliteration (A-H 1-8, J-R 1-9 without O and Q, S-Z 2-9); NONE for
// I, O, Q and any other byte, which no VIN holds.
inline constexpr std::uint8_t NONE = 0xff;
consteval std::array<std::uint8_t, 256> make_values() {
  std::array<std::uint8_t, 256> values{};
  for (auto& v : values) v = NONE;
  for (unsigned c = '0'; c <= '9'; ++c) values[c] = static_cast<std::uint8_t>(c - '0');
  constexpr std::string_view letters = "ABCDEFGHJKLMNPRSTUVWXYZ";
  constexpr std::uint8_t transliterated[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 7, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  for (std::size_t i = 0; i < letters.size(); ++i) values[static_cast<unsigned char>(letters[i])] = transliterated[i];
  return values;
}
inline constexpr std::array<std::uint8_t, 256> VALUES = make_values();
inline constexpr std::uint8_t WEIGHTS[LENGTH] = {8, 7, 6, 5, 4, 3, 2, 10, 0, 9, 8, 7, 6, 5, 4, 3, 2};

}  // namespace detail

// Whether every byte of a compact VIN is a digit or a capital other than I, O and Q.
constexpr bool has_charset(std::string_view compact) noexcept {
  unsigned none = 0;
  for (char c : compact) none |= detail::VALUES[static_cast<unsigned char>(c)] == detail::NONE;
  return none == 0;
}

// The check character of seventeen VIN characters, whatever stands in its
// own place (weighed 0): the weighted sum of the values modulo 11, X for
// 10. The caller guarantees seventeen characters that pass has_charset but
// for the check place.
constexpr char check_character(std::string_view text) noexcept {
  unsigned sum = 0;
  for (std::size_t i = 0; i < LENGTH; ++i)
    if (i != CHECK) sum += detail::WEIGHTS[i] * detail::VALUES[static_cast<unsigned char>(text[i])];
  const unsigned rest = sum % 11;
  return rest == 10 ? 'X' : static_cast<char>('0' + rest);
}

static_assert(check_character("1M8GDM9AXKP042788") == 'X' && check_character("11111111111111111") == '1');
static_assert(check_character("1HGCM82633A004352") == '3' && has_charset("1HGCM82633A004352") &&
              !has_charset("1HGCM82633A0O4352"));

// Vehicle Identification Number: compaction, seventeen digits or capitals
// other than I, O and Q. The check character of the ninth place is not
// tested (it is mandatory in North America only; the strict form tests it).
// Formatted without grouping; the details are the WMI and the model-year
// character.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, by the same tests, without building the
// formatted text or the details.
bool is_valid(std::string_view input) noexcept;

// The tests of a compact VIN, in order, shared with the strict form.
std::optional<types::ErrorKind> test(std::string_view compact) noexcept;

// The valid result of a compact VIN that passed the tests.
types::ValidationResult build(const types::InlineString& compact_text) noexcept;

}  // namespace norvalt::validators::vin

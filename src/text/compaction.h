#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <cstddef>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/error_kind.h"
#include "types/inline_string.h"

namespace norvalt::text {

enum class Fold : unsigned char {
  None,    // every kept byte unchanged
  Upper,   // a-z to A-Z
  UpperX,  // x to X only
};

enum class Keep : unsigned char {
  Any,         // every byte that is not dropped is kept
  DigitsAndX,  // only 0-9 and X (after folding); any other byte is refused
};

// How a validator reduces its input to the compact text: which bytes are
// separators, how letters fold, which bytes are refused, and which error a
// refused byte or the 255th kept byte gives.
struct CompactionRule {
  std::string_view drop;
  Fold fold = Fold::None;
  Keep keep = Keep::Any;
  types::ErrorKind refused = types::ErrorKind::InvalidCharset;
  types::ErrorKind overflow = types::ErrorKind::InvalidCharset;
};

// The separators most identifiers allow: tab, space, hyphen-minus, full stop.
inline constexpr std::string_view SEPARATORS = "\t -.";

// The rule of letter-and-digit codes (IBAN, BIC, LEI, ISIN, VAT numbers):
// letters fold to upper case; a 255th kept byte is a character error.
inline constexpr CompactionRule CODE_RULE{
    .drop = SEPARATORS, .fold = Fold::Upper, .overflow = types::ErrorKind::InvalidCharset};

// The rule of digit numbers (payment cards, EAN): nothing folds; a 255th
// kept byte is a length error.
inline constexpr CompactionRule NUMBER_RULE{.drop = SEPARATORS, .overflow = types::ErrorKind::InvalidLength};

struct Compacted {
  types::InlineString text;
  std::optional<types::ErrorKind> error;
};

// The same compaction for a verdict alone, which never hands the text on:
// its storage is not cleared first. Clearing a new InlineString (254 bytes)
// was a third of the cost of some verdicts.
struct Scratch {
  std::array<char, types::InlineString::CAPACITY> bytes;  // the first size count
  std::size_t size = 0;
  std::optional<types::ErrorKind> error;

  constexpr std::string_view text() const noexcept { return {bytes.data(), size}; }
};

// A rule turned into 256-entry tables, so compaction is a look-up a byte.
class Compactor {
 public:
  consteval explicit Compactor(const CompactionRule& rule) : refused_(rule.refused), overflow_(rule.overflow) {
    for (unsigned b = 0; b < 256; ++b) {
      auto byte = static_cast<unsigned char>(b);
      unsigned char folded = byte;
      if (rule.fold == Fold::Upper) folded = to_upper(byte);
      if (rule.fold == Fold::UpperX && byte == 'x') folded = 'X';
      bytes_[b] = folded;
      keeps_[b] = 1;
      if (rule.drop.find(static_cast<char>(byte)) != std::string_view::npos) {
        keeps_[b] = 0;
      } else if (rule.keep == Keep::DigitsAndX && !is_digit(folded) && folded != 'X') {
        keeps_[b] = 0;
        refuses_[b] = 1;
      }
    }
    const auto unchanged = [&](unsigned char first, unsigned char last) {
      for (unsigned b = first; b <= last; ++b)
        if (keeps_[b] == 0 || refuses_[b] != 0 || bytes_[b] != b) return false;
      return true;
    };
    if (unchanged('0', '9')) plain_ = unchanged('A', 'Z') ? Plain::DigitsAndCapitals : Plain::Digits;
    for (unsigned b = 0; b < 256; ++b)
      entries_[b] = bytes_[b] | std::uint32_t{keeps_[b]} << 8 | std::uint32_t{refuses_[b]} << 16;
  }

  constexpr Compacted operator()(std::string_view input) const noexcept {
    Compacted out;
    const Written written = write(input, out.text.storage());
    out.text.set_size(written.size);
    out.error = written.error;
    return out;
  }

  // Whether the input is its own compact text: nothing in it to drop, fold
  // or refuse, and short enough to fit.
  constexpr bool is_compact(std::string_view input) const noexcept {
    // Most texts that are not compact have a separator (tab, space, hyphen,
    // full stop: all below '0') in their first eight bytes, which four
    // instructions find. Measured on grouped IBANs and card numbers, the
    // check still costs about 3 ns of a ~45 ns verdict; a compact text saves
    // about 13 ns.
    if (!std::is_constant_evaluated() && input.size() >= 8 && has_byte_below_0(load_word(input.data()))) return false;
    return input.size() <= types::InlineString::CAPACITY && is_plain(input);
  }

  constexpr Scratch scratch(std::string_view input) const noexcept {
    Scratch out;
    const Written written = write(input, out.bytes.data());
    out.size = written.size;
    out.error = written.error;
    return out;
  }

  // body(compact text), or refused where the compaction fails. An input
  // that is already compact is not copied at all: the body reads the input
  // itself. Each case calls the body on its own branch: one call on a text
  // picked by a conditional move made every body wait for the check.
  template <typename Answer, typename Body>
  constexpr Answer on_compact(std::string_view input, Answer refused, Body&& body) const noexcept {
    if (is_compact(input)) return body(input);
    const Scratch compacted = scratch(input);
    if (compacted.error) return refused;
    return body(compacted.text());
  }

 private:
  // Which bytes the rule keeps as they are, of those a word test can see.
  enum class Plain : unsigned char { None, Digits, DigitsAndCapitals };

  // Whether every byte of text is one the rule keeps unchanged (so the
  // compaction would copy it as it is), by the Plain class, eight bytes at a
  // time as one word (the last word overlaps the one before it). Bytes
  // outside the class answer false, never a wrong true.
  constexpr bool is_plain(std::string_view text) const noexcept {
    if (plain_ == Plain::None) return false;
    const std::size_t n = text.size();
    if (std::is_constant_evaluated() || n < 4) {
      unsigned other = 0;
      for (char c : text) other |= !plain_byte(static_cast<unsigned char>(c));
      return other == 0;
    }
    if (n < 8) {
      // Four bytes from the start and four from the end: every byte, some twice.
      std::uint32_t first, last;
      std::memcpy(&first, text.data(), 4);
      std::memcpy(&last, text.data() + n - 4, 4);
      return plain_word(first | std::uint64_t{last} << 32);
    }
    // Most identifiers are 8 to 24 bytes: two or three words, with no loop.
    if (n <= 16) return plain_word(load_word(text.data())) & plain_word(load_word(text.data() + n - 8));
    if (n <= 24)
      return plain_word(load_word(text.data())) & plain_word(load_word(text.data() + 8)) &
             plain_word(load_word(text.data() + n - 8));
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (!plain_word(load_word(text.data() + i))) return false;
    return plain_word(load_word(text.data() + n - 8));
  }

  constexpr bool plain_byte(unsigned char b) const noexcept {
    return is_digit(b) || (plain_ == Plain::DigitsAndCapitals && is_upper(b));
  }

  // Whether a byte of the word is below '0' (tab, space, hyphen, full stop
  // are): a set top bit where word - 0x30 borrowed from a byte below 0x80.
  static bool has_byte_below_0(std::uint64_t word) noexcept {
    constexpr std::uint64_t ONES = 0x0101010101010101, HIGH = 0x8080808080808080;
    return ((word - ONES * '0') & ~word & HIGH) != 0;
  }

  static std::uint64_t load_word(const char* p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }

  // The byte order does not matter: every byte is tested alike. For bytes
  // below 0x80, adding 0x80 - m sets a byte's top bit exactly when it is at
  // least m, with no carry into the next byte.
  bool plain_word(std::uint64_t word) const noexcept {
    constexpr std::uint64_t ONES = 0x0101010101010101, HIGH = 0x8080808080808080;
    const auto at_least = [&](unsigned m) { return (word + ONES * (0x80 - m)) & HIGH; };
    std::uint64_t in = at_least('0') & ~at_least('9' + 1);
    if (plain_ == Plain::DigitsAndCapitals) in |= at_least('A') & ~at_least('Z' + 1);
    return (word & HIGH) == 0 && in == HIGH;
  }

  struct Written {
    std::size_t size;
    std::optional<types::ErrorKind> error;  // what stopped the compaction, if anything
  };

  // Writes the kept bytes to out (room for CAPACITY), counting them in a
  // local rather than in the text's own length, which would be stored and
  // reloaded for every byte.
  constexpr Written write(std::string_view input, char* out) const noexcept {
    if (input.size() <= types::InlineString::CAPACITY) {
      // Too short to overflow: every byte is written and counted if kept,
      // with no branch on what it is. A refused byte is only noted; the
      // text it leaves behind is never used, so where it stood is moot.
      // One look-up a byte for all three answers, two bytes a step: the
      // loop's own count and branch were a third of its instructions.
      std::size_t kept = 0;
      std::uint32_t refused = 0;
      const auto step = [&](char c) {
        const std::uint32_t entry = entries_[static_cast<unsigned char>(c)];
        out[kept] = static_cast<char>(entry & 0xFF);
        kept += (entry >> 8) & 0xFF;
        refused |= entry;
      };
      const std::size_t n = input.size();
      std::size_t i = 0;
      for (; i + 2 <= n; i += 2) {
        step(input[i]);
        step(input[i + 1]);
      }
      if (i < n) step(input[i]);
      if ((refused >> 16) != 0) return {kept, refused_};
      return {kept, std::nullopt};
    }
    // A longer input stops at whichever comes first: a refused byte or the
    // byte that would be the 255th kept.
    std::size_t kept = 0;
    for (char c : input) {
      const auto b = static_cast<unsigned char>(c);
      if (refuses_[b] != 0) return {kept, refused_};
      if (keeps_[b] == 0) continue;
      if (kept == types::InlineString::CAPACITY) return {kept, overflow_};
      out[kept++] = static_cast<char>(bytes_[b]);
    }
    return {kept, std::nullopt};
  }

  // Per byte value: the byte as kept (folded), 1 when it is kept, 1 when it
  // ends the compaction. Three plain tables, so each look-up is one load.
  std::array<unsigned char, 256> bytes_{};
  std::array<unsigned char, 256> keeps_{};
  std::array<unsigned char, 256> refuses_{};
  // The three as one word a byte value (folded | kept << 8 | refused << 16)
  // for the short inputs' loop.
  std::array<std::uint32_t, 256> entries_{};
  types::ErrorKind refused_;
  types::ErrorKind overflow_;
  Plain plain_ = Plain::None;
};

}  // namespace norvalt::text

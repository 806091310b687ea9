#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/error_kind.h"
#include "types/inline_string.h"

namespace norvalt::text {

enum class Fold : unsigned char {
  None,           // every kept byte unchanged
  Upper,          // a-z to A-Z
  UpperX,         // x to X only
};

enum class Keep : unsigned char {
  Any,            // every byte that is not dropped is kept
  DigitsAndX,     // only 0-9 and X (after folding); any other byte is refused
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

struct Compacted {
  types::InlineString text;
  std::optional<types::ErrorKind> error;
};

// A rule turned into a 256-entry table, so compaction is one look-up a byte.
class Compactor {
 public:
  consteval explicit Compactor(const CompactionRule& rule)
      : refused_(rule.refused), overflow_(rule.overflow) {
    for (unsigned b = 0; b < 256; ++b) {
      auto byte = static_cast<unsigned char>(b);
      unsigned char folded = byte;
      if (rule.fold == Fold::Upper) folded = to_upper(byte);
      if (rule.fold == Fold::UpperX && byte == 'x') folded = 'X';
      Action action = Action::Keep;
      if (rule.drop.find(static_cast<char>(byte)) != std::string_view::npos) {
        action = Action::Drop;
      } else if (rule.keep == Keep::DigitsAndX && !is_digit(folded) && folded != 'X') {
        action = Action::Refuse;
      }
      table_[b] = Entry{action, folded};
    }
  }

  constexpr Compacted operator()(std::string_view input) const noexcept {
    Compacted out;
    for (char c : input) {
      const Entry entry = table_[static_cast<unsigned char>(c)];
      if (entry.action == Action::Drop) continue;
      if (entry.action == Action::Refuse) {
        out.error = refused_;
        return out;
      }
      if (!out.text.push(static_cast<char>(entry.byte))) {
        out.error = overflow_;
        return out;
      }
    }
    return out;
  }

 private:
  enum class Action : unsigned char { Keep, Drop, Refuse };
  struct Entry {
    Action action = Action::Keep;
    unsigned char byte = 0;
  };
  std::array<Entry, 256> table_{};
  types::ErrorKind refused_;
  types::ErrorKind overflow_;
};

// The separators most identifiers allow: tab, space, hyphen-minus, full stop.
inline constexpr std::string_view SEPARATORS = "\t -.";

}  // namespace norvalt::text

#pragma once

#include <optional>
#include <string_view>

#include "types/error_kind.h"
#include "types/inline_string.h"

namespace norvalt::validators::idna {

// Both forms of a domain name: its U-labels (UTF-8) and its A-labels, each
// joined by full stops; or the first rule it fails.
struct Domain {
  std::optional<types::ErrorKind> error;
  types::InlineString unicode;
  types::InlineString ascii;
};

// A domain name as IDNA 2008 takes it after the UTS #46 mapping
// (non-transitional: the four deviation characters are kept): mapped, NFC,
// split at full stops; each label's code points of the IDNA 2008 classes,
// CONTEXTJ and CONTEXTO by their rules, hyphens and a leading mark refused,
// the bidi rule over a domain that has a right-to-left label, A-labels
// decoded and checked the same way. Lengths in octets of the A-label form:
// 63 a label, 253 the name. invalid_charset for a code point no rule
// allows, invalid_structure for a rule on the labels, invalid_length for a
// length.
Domain convert(std::string_view domain) noexcept;

// The A-label of a label's code points ("xn--" and its punycode), into out
// (at most capacity bytes); its length, or 0 when it does not fit.
std::size_t punycode_encode(const char32_t* label, std::size_t n, char* out, std::size_t capacity) noexcept;
// The code points of a label's punycode (without "xn--"), into out; their
// count, or text/unicode.h's NONE for text that is not punycode or does not fit.
std::size_t punycode_decode(std::string_view text, char32_t* out, std::size_t capacity) noexcept;

}  // namespace norvalt::validators::idna

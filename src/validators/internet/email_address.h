#pragma once

#include <string_view>

#include "types/validation_result.h"

namespace norvalt::validators::email_address {

// What an address may be beyond a plain dot-atom at a host name.
struct Options {
  bool smtputf8 = true;         // a local part beyond ASCII (RFC 6531)
  bool quoted_local = false;    // a quoted local part, "john doe"@example.com
  bool domain_literal = false;  // [192.0.2.1] or [IPv6:2001:db8::1]
  bool display_name = false;    // Name <address>
  bool special_use = false;     // a domain under one of SPECIAL_USE
};

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure, E::UnsupportedFormat,
                         E::SpecialUseDomain};
}();

// The top-level names of the IANA registry of special-use domain names as
// it stood on 2026-01-01 (localhost, invalid, test and example of RFC 6761,
// local of RFC 6762, onion of RFC 7686, alt of RFC 9476, arpa for its
// infrastructure names such as home.arpa of RFC 8375), and internal, which
// ICANN reserved for private use in 2024. An address under any of them can
// never be delivered on the public Internet.
inline constexpr std::string_view SPECIAL_USE[] = {"alt",   "arpa",      "example", "internal", "invalid",
                                                   "local", "localhost", "onion",   "test"};

// An address as RFC 5321/5322 and RFC 6531 write it, judged with the
// options: the local part a dot-atom (ASCII, or UTF-8 in NFC when smtputf8
// allows it) or a quoted string; the domain a host name by IDNA 2008 after
// UTS #46 (text/unicode.h, validators/internet/idna.h), or an address
// literal. Lengths in octets: 64 the local part, 253 the A-label domain, 254
// the address as sent (local part @ A-labels) and as the compact text holds
// it (local part @ U-labels). Compact is the normalised address, formatted
// the address with A-labels (after `name <` where a display name was
// given); the details name their parts (types/details.h).
types::ValidationResult validate(std::string_view input, const Options& options) noexcept;
bool is_valid(std::string_view input, const Options& options) noexcept;

// With the default options: the line of the table of kinds.
types::ValidationResult validate(std::string_view input) noexcept;
bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::email_address

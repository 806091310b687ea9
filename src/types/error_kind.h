#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace norvalt::types {

enum class ErrorKind : std::uint8_t {
  InvalidLength,
  InvalidCharset,
  InvalidPrefix,
  InvalidChecksum,
  InvalidStructure,
  InvalidCountry,
  UnsupportedCountry,
  UnsupportedFormat,
  UnknownFormat,
  SpecialUseDomain,
};

constexpr std::string_view name(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::InvalidLength: return "invalid_length";
    case ErrorKind::InvalidCharset: return "invalid_charset";
    case ErrorKind::InvalidPrefix: return "invalid_prefix";
    case ErrorKind::InvalidChecksum: return "invalid_checksum";
    case ErrorKind::InvalidStructure: return "invalid_structure";
    case ErrorKind::InvalidCountry: return "invalid_country";
    case ErrorKind::UnsupportedCountry: return "unsupported_country";
    case ErrorKind::UnsupportedFormat: return "unsupported_format";
    case ErrorKind::UnknownFormat: return "unknown_format";
    case ErrorKind::SpecialUseDomain: return "special_use_domain";
  }
  return "";
}
constexpr std::size_t enum_count(ErrorKind) noexcept {
  return static_cast<std::size_t>(ErrorKind::SpecialUseDomain) + 1;
}
constexpr std::string_view type_name(ErrorKind) noexcept { return "ErrorCode"; }

// The codes one validator can give, one bit each: its line in the table of
// kinds names them, the typing stubs list them and the fuzz target holds
// every failure to them.
struct ErrorSet {
  std::uint32_t bits = 0;
  constexpr ErrorSet() noexcept = default;
  constexpr ErrorSet(std::initializer_list<ErrorKind> kinds) noexcept {
    for (ErrorKind kind : kinds) bits |= 1u << static_cast<unsigned>(kind);
  }
  constexpr ErrorSet operator|(ErrorSet other) const noexcept {
    ErrorSet both;
    both.bits = bits | other.bits;
    return both;
  }
  constexpr bool has(ErrorKind kind) const noexcept { return (bits >> static_cast<unsigned>(kind)) & 1u; }
};

}  // namespace norvalt::types

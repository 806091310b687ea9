#pragma once

#include <cstddef>
#include <cstdint>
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
  }
  return "";
}
constexpr std::size_t enum_count(ErrorKind) noexcept { return static_cast<std::size_t>(ErrorKind::UnknownFormat) + 1; }

}  // namespace norvalt::types

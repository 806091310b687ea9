#pragma once

// Shared pieces of the fuzz targets: an exact-size copy of the input, so
// AddressSanitizer sees any read past either end of an argument, and the
// checks whose failure turns into a libFuzzer crash report.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "text/utf8.h"

namespace norvalt::fuzz {

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
  std::abort();
}

#define NORVALT_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::norvalt::fuzz::fail(#condition, __FILE__, __LINE__))

// A heap block holding exactly the given bytes and nothing around them. An
// empty text gets a block of size zero, so even one byte read is reported.
class ExactCopy {
 public:
  explicit ExactCopy(std::string_view text) : size_(text.size()), bytes_(new char[text.size()]) {
    if (size_ != 0) std::memcpy(bytes_.get(), text.data(), size_);
  }
  std::string_view view() const noexcept { return {bytes_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

using text::is_utf8;

inline bool is_ascii_alnum(std::string_view text) noexcept {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (!((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) return false;
  }
  return true;
}

// One fuzz input names its check: "name:argument" for a check of that name,
// so a committed seed keeps its meaning when checks are added or reordered;
// any other input picks a check by its first byte, and the rest is the
// argument. Extra arguments are passed after it.
template <typename Check, std::size_t N, typename... Extra>
int dispatch(const std::string_view (&names)[N], const Check (&checks)[N], const std::uint8_t* data, std::size_t size,
             Extra... extra) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t colon = input.find(':');
  if (colon != std::string_view::npos) {
    for (std::size_t i = 0; i < N; ++i) {
      if (input.substr(0, colon) == names[i]) {
        checks[i](input.substr(colon + 1), extra...);
        return 0;
      }
    }
  }
  checks[data[0] % N](input.substr(1), extra...);
  return 0;
}

}  // namespace norvalt::fuzz

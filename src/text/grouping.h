#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <string_view>

#include "types/inline_string.h"

namespace norvalt::text {

// Splits text into groups of the given sizes joined by separator; once the
// sizes run out, the last size repeats. A group is cut short where the text
// ends, and nothing trails the last group. Bytes beyond the capacity are
// dropped: a display form never fails. No sizes means one group.
constexpr types::InlineString group(std::string_view text, char separator,
                                    std::initializer_list<std::uint8_t> sizes) noexcept {
  types::InlineString out;
  if (sizes.size() == 0) {
    out.append(text);
    return out;
  }
  // Written with a count of its own: push would store and reload the
  // length for every byte.
  char* bytes = out.storage();
  std::size_t n = 0;
  const auto put = [&](char byte) {
    if (n < types::InlineString::CAPACITY) bytes[n++] = byte;
  };
  const std::uint8_t* size = sizes.begin();
  std::size_t i = 0;
  if (!std::is_constant_evaluated()) {
    // Whole groups of up to eight bytes as one word each (the bytes stored
    // past the group are overwritten by what follows it), while the input
    // has a word left to read and the output room for a word and a separator.
    constexpr std::size_t WORD = 8;
    while (*size != 0 && *size <= WORD && i + WORD <= text.size() && n + WORD + 1 <= types::InlineString::CAPACITY) {
      std::memcpy(bytes + n, text.data() + i, WORD);
      n += *size;
      i += *size;
      if (i == text.size()) {
        out.set_size(n);
        return out;
      }
      bytes[n++] = separator;
      if (size + 1 != sizes.end()) ++size;
    }
  }
  // The rest byte by byte, from the start of a group.
  std::size_t left_in_group = *size;
  for (; i < text.size(); ++i) {
    if (left_in_group == 0) {
      if (size + 1 != sizes.end()) ++size;
      left_in_group = *size;
      put(separator);
    }
    put(text[i]);
    --left_in_group;
  }
  out.set_size(n);
  return out;
}

// A number's body in thousands from the right, split by full stops, and its
// last character after a hyphen: "12.531.909-2" (Chilean RUT, Colombian NIT).
inline types::InlineString thousands_then_check(std::string_view compact) noexcept {
  types::InlineString formatted;
  const std::size_t body = compact.empty() ? 0 : compact.size() - 1;
  for (std::size_t i = 0; i < body; ++i) {
    if (i != 0 && (body - i) % 3 == 0) formatted.push('.');
    formatted.push(compact[i]);
  }
  if (!compact.empty()) {
    formatted.push('-');
    formatted.push(compact.back());
  }
  return formatted;
}

}  // namespace norvalt::text

#pragma once

// A column of strings as Arrow lays it out, read in place: one or more
// chunks of utf8 ("u"), large_utf8 ("U") or string_view ("vu"), each
// possibly the only field of a struct (a record batch). No Python here:
// this is read by worker threads while the interpreter lock is released.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace norvalt::python::bulk {

enum class Layout : std::uint8_t { Utf8, LargeUtf8, View };

inline bool bit_set(const std::uint8_t* bitmap, std::int64_t i) noexcept { return (bitmap[i >> 3] >> (i & 7)) & 1; }

// One chunk, with every offset already applied where it belongs.
struct Chunk {
  Layout layout = Layout::Utf8;
  std::int64_t length = 0;
  // Physical index of the chunk's first item in its offsets or views.
  std::int64_t offset = 0;
  // The strings' own bitmap (physical index), nullptr when none is null.
  const std::uint8_t* validity = nullptr;
  // The bitmap of an enclosing struct, indexed from outer_offset; or nullptr.
  const std::uint8_t* outer_validity = nullptr;
  std::int64_t outer_offset = 0;
  // int32 or int64 offsets, or 16-byte views.
  const void* index = nullptr;
  // The bytes of utf8 and large_utf8, and the first and last of the
  // chunk's offsets: every text read lies between the two, so that offsets
  // that decrease somewhere (refused, once the threads are done) are never
  // followed out of the bytes a well-formed chunk would have.
  const char* data = nullptr;
  std::int64_t first_offset = 0;
  std::int64_t last_offset = 0;
  // The data buffers of string_view and their sizes.
  const char* const* variadic = nullptr;
  const std::int64_t* variadic_sizes = nullptr;
  std::int64_t n_variadic = 0;

  bool is_null(std::int64_t i) const noexcept {
    return (validity != nullptr && !bit_set(validity, offset + i)) ||
           (outer_validity != nullptr && !bit_set(outer_validity, outer_offset + i));
  }
};

// What reading one item found.
enum class Read : std::uint8_t { Text, Null, Malformed };

// Whether the items [i, stop) of a chunk may be read: for utf8 and
// large_utf8, their offsets rise and stay between the chunk's first and
// last, null or not (one pass, which brings them into the cache for the
// reads); views are checked one by one as they are read. A span that may
// not is a malformed column, refused whole once the threads are done.
template <typename Offset>
inline bool offsets_rise(const Chunk& chunk, std::int64_t i, std::int64_t stop) noexcept {
  const auto* offsets = static_cast<const Offset*>(chunk.index) + chunk.offset;
  // (an integer, not a bool, so that the compiler vectorises the loop)
  unsigned decreasing = 0;
  for (std::int64_t k = i; k < stop; ++k) decreasing |= static_cast<unsigned>(offsets[k + 1] < offsets[k]);
  return decreasing == 0 && offsets[i] >= chunk.first_offset && offsets[stop] <= chunk.last_offset;
}
inline bool span_readable(const Chunk& chunk, std::int64_t i, std::int64_t stop) noexcept {
  switch (chunk.layout) {
    case Layout::Utf8: return offsets_rise<std::int32_t>(chunk, i, stop);
    case Layout::LargeUtf8: return offsets_rise<std::int64_t>(chunk, i, stop);
    case Layout::View: break;
  }
  return true;
}

// The text of item i of a chunk of layout L (L matches chunk.layout), in a
// span that span_readable allows. A view is checked first, null or not: a
// chunk is malformed by any of them, as the import's check of the whole
// found it.
template <Layout L>
inline Read read(const Chunk& chunk, std::int64_t i, std::string_view& text) noexcept {
  const std::int64_t j = chunk.offset + i;
  if constexpr (L == Layout::Utf8 || L == Layout::LargeUtf8) {
    if (chunk.is_null(i)) return Read::Null;
    using Offset = std::conditional_t<L == Layout::Utf8, std::int32_t, std::int64_t>;
    const auto* offsets = static_cast<const Offset*>(chunk.index);
    const std::int64_t begin = offsets[j], end = offsets[j + 1];
    text = {chunk.data + begin, static_cast<std::size_t>(end - begin)};
  } else {
    // A view: length, then up to 12 bytes inline, or a 4-byte prefix, the
    // index of a data buffer and the offset in it.
    const auto* view = static_cast<const char*>(chunk.index) + 16 * j;
    std::int32_t length;
    std::memcpy(&length, view, 4);
    if (length < 0) return Read::Malformed;
    if (length <= 12) {
      if (chunk.is_null(i)) return Read::Null;
      text = {view + 4, static_cast<std::size_t>(length)};
    } else {
      std::int32_t buffer, start;
      std::memcpy(&buffer, view + 8, 4);
      std::memcpy(&start, view + 12, 4);
      if (buffer < 0 || buffer >= chunk.n_variadic || start < 0 ||
          static_cast<std::int64_t>(start) + length > chunk.variadic_sizes[buffer])
        return Read::Malformed;
      if (chunk.is_null(i)) return Read::Null;
      text = {chunk.variadic[buffer] + start, static_cast<std::size_t>(length)};
    }
  }
  return Read::Text;
}

// The text of item i of a chunk of any layout: a switch per item, where a
// loop that does much per item would rather not be copied once per layout.
inline Read read_any(const Chunk& chunk, std::int64_t i, std::string_view& text) noexcept {
  switch (chunk.layout) {
    case Layout::Utf8: return read<Layout::Utf8>(chunk, i, text);
    case Layout::LargeUtf8: return read<Layout::LargeUtf8>(chunk, i, text);
    case Layout::View: break;
  }
  return read<Layout::View>(chunk, i, text);
}

// Chunks end to end; items are numbered across them from 0.
struct Column {
  std::vector<Chunk> chunks;
  std::vector<std::int64_t> starts;  // the global index of each chunk's first item
  std::int64_t length = 0;

  void add(const Chunk& chunk) {
    if (chunk.length == 0) return;
    chunks.push_back(chunk);
    starts.push_back(length);
    length += chunk.length;
  }

  // Calls visit(global index, Read, text) for every item of [begin, end), in order.
  template <typename Visit>
  void for_each(std::int64_t begin, std::int64_t end, Visit&& visit) const {
    for_each_span(begin, end, [&](const Chunk& chunk, std::int64_t start, std::int64_t i, std::int64_t stop) {
      visit_span(chunk, start, i, stop, visit);
    });
  }

  // Calls visit(global index, Read, text) for the items [i, stop) of one
  // chunk whose first item has the global index start; for the first alone,
  // as Read::Malformed, where the span may not be read.
  template <typename Visit>
  static void visit_span(const Chunk& chunk, std::int64_t start, std::int64_t i, std::int64_t stop, Visit& visit) {
    if (!span_readable(chunk, i - start, stop - start)) {
      visit(i, Read::Malformed, std::string_view());
      return;
    }
    switch (chunk.layout) {
      case Layout::Utf8: run<Layout::Utf8>(chunk, start, i, stop, visit); break;
      case Layout::LargeUtf8: run<Layout::LargeUtf8>(chunk, start, i, stop, visit); break;
      case Layout::View: run<Layout::View>(chunk, start, i, stop, visit); break;
    }
  }

  // Calls span(chunk, its first item's global index, i, stop) for each
  // chunk's share [i, stop) of [begin, end), in order.
  template <typename Span>
  void for_each_span(std::int64_t begin, std::int64_t end, Span&& span) const {
    std::size_t c = chunk_of(begin);
    for (std::int64_t i = begin; i < end; ++c) {
      const std::int64_t stop = std::min(end, starts[c] + chunks[c].length);
      span(chunks[c], starts[c], i, stop);
      i = stop;
    }
  }

 private:
  std::size_t chunk_of(std::int64_t i) const noexcept {
    std::size_t lo = 0, hi = chunks.size();
    while (hi - lo > 1) {
      const std::size_t mid = (lo + hi) / 2;
      if (starts[mid] <= i)
        lo = mid;
      else
        hi = mid;
    }
    return lo;
  }

  template <Layout L, typename Visit>
  static void run(const Chunk& chunk, std::int64_t start, std::int64_t begin, std::int64_t end, Visit& visit) {
    std::string_view text;
    for (std::int64_t i = begin; i < end; ++i) {
      const Read r = read<L>(chunk, i - start, text);
      visit(i, r, text);
    }
  }
};

}  // namespace norvalt::python::bulk

// Sixteen bytes a step through two nibble look-ups with SSSE3, where
// text/processor.h finds it, and the scalar pass for every other machine
// and compiler.

#include "text/byte_masks.h"

#include <utility>

#include "text/processor.h"
#include "types/inline_string.h"

#ifdef NORVALT_X86_VECTORS
#include <immintrin.h>
#endif

namespace norvalt::text::byte_masks {

Masks masks_scalar(std::string_view text, const Sets& sets) noexcept {
  Masks out{};
  for (std::size_t i = 0; i < text.size() && i < MAX_LENGTH; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    for (std::size_t k = 0; k < MAX_SETS; ++k) out[k] |= static_cast<std::uint64_t>(sets[k].contains(b)) << i;
  }
  return out;
}

#ifdef NORVALT_X86_VECTORS
namespace {

#define NORVALT_SSSE3_INLINE __attribute__((target("ssse3"), always_inline)) inline

// The members of one set among sixteen bytes, as sixteen bits: the low
// nibble picks the set's bits for the high nibbles, and a member is a byte
// whose own high nibble's bit is among them.
NORVALT_SSSE3_INLINE std::uint64_t members(__m128i by_low, __m128i low, __m128i high) noexcept {
  const __m128i hit = _mm_and_si128(_mm_shuffle_epi8(by_low, low), high);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(hit, high)));
}

// Sixteen bytes from the text's byte offset into every mask. Blocks may
// overlap: a byte's bits are the same from either.
template <std::size_t... K>
NORVALT_SSSE3_INLINE void add_block(Masks& out, const __m128i (&by_low)[MAX_SETS], const char* bytes,
                                    std::size_t offset, std::index_sequence<K...>) noexcept {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i high_bit = _mm_setr_epi8(1, 1, 4, 8, 16, 32, 64, static_cast<char>(0x80), 1, 1, 1, 1, 1, 1, 1, 1);
  const __m128i low = _mm_and_si128(x, nibble);
  const __m128i high = _mm_shuffle_epi8(high_bit, _mm_and_si128(_mm_srli_epi16(x, 4), nibble));
  ((out[K] |= members(by_low[K], low, high) << offset), ...);
}

template <std::size_t... K>
NORVALT_SSSE3_INLINE Masks masks_ssse3(std::string_view text, const Sets& sets,
                                       std::index_sequence<K...> each) noexcept {
  const __m128i by_low[MAX_SETS] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(sets[K].by_low.data()))...};
  const std::size_t n = text.size() < MAX_LENGTH ? text.size() : MAX_LENGTH;
  const char* bytes = text.data();
  Masks out{};
  if (n < 16) {
    // Too short for one load: a copy in zeros.
    alignas(16) char buffer[16] = {};
    types::copy_bytes(buffer, bytes, n);
    add_block(out, by_low, buffer, 0, each);
  } else {
    // Whole blocks from the start, then the last sixteen bytes, which
    // overlap the block before: no load reads past the text.
    add_block(out, by_low, bytes, 0, each);
    if (n > 32) add_block(out, by_low, bytes + 16, 16, each);
    if (n > 48) add_block(out, by_low, bytes + 32, 32, each);
    add_block(out, by_low, bytes + n - 16, n - 16, each);
  }
  // No bit past the text is set: no load went past it, and the buffer's
  // zeros are in no set of printable bytes.
  return out;
}

#undef NORVALT_SSSE3_INLINE

}  // namespace

bool vector_pass_available() noexcept { return processor::has_ssse3(); }

__attribute__((target("ssse3"))) Masks masks_vector(std::string_view text, const Sets& sets) noexcept {
  return masks_ssse3(text, sets, std::make_index_sequence<MAX_SETS>{});
}

#else

bool vector_pass_available() noexcept { return false; }

Masks masks_vector(std::string_view text, const Sets& sets) noexcept { return masks_scalar(text, sets); }

#endif

}  // namespace norvalt::text::byte_masks

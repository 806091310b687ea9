// A vector pass for the MOD 97-10 check of an IBAN with SSSE3, where
// text/processor.h finds it, and the scalar fold for every other machine
// and compiler.

#include "algorithms/mod97_vector.h"

#include <array>
#include <cstddef>

#include "algorithms/mod97.h"
#include "text/processor.h"

#ifdef NORVALT_X86_VECTORS
#include <immintrin.h>
#endif

namespace norvalt::algorithms::mod97::vector {

std::optional<std::uint32_t> iban_remainder_scalar(std::string_view text) noexcept {
  return checked_rotated_remainder(text, 4);
}

#ifdef NORVALT_X86_VECTORS
namespace {

using Lane = std::array<std::uint8_t, 16>;
using Words = std::array<std::int16_t, 8>;

// Per BBAN length m (up to 30): which bytes of the last 16 of the text
// belong to the BBAN (the others are the first four, cleared), and where
// the BBAN's first bytes (a load at its start) go in the lane before: the
// BBAN right-aligned over 32 lanes, zeros before it.
struct Tables {
  std::array<Lane, 31> keep_last{};
  std::array<Lane, 31> shuffle_first{};
  // For a text of 8 + k bytes, k below 8: where its first and last eight
  // bytes (one word each) go so that the text ends at lane 15, zeros before it.
  std::array<Lane, 8> shuffle_short{};
  // The movemask bits of the BBAN's lanes in each half: every one must be a
  // digit or a letter.
  std::array<std::array<std::uint16_t, 2>, 31> wanted{};
  // 10^k mod 97 for k below 32: the factor of the letters after a lane.
  std::array<Lane, 2> powers{};
  // 10^place mod 97 of each of the 32 lanes when no letter follows it (lane
  // 31 is the BBAN's last, followed by the six digits of the four moved
  // bytes), as 16-bit words.
  std::array<Words, 4> lane_powers{};
};

consteval Tables make_tables() {
  Tables t;
  for (int m = 0; m <= 30; ++m)
    for (int lane = 0; lane < 16; ++lane) {
      t.keep_last[m][lane] = lane >= 16 - m ? 0xFF : 0;
      const int from = m - 32 + lane;
      t.shuffle_first[m][lane] = static_cast<std::uint8_t>(from >= 0 ? from : 0x80);
      if (lane >= 32 - m) t.wanted[m][0] |= static_cast<std::uint16_t>(1u << lane);
      if (lane + 16 >= 32 - m) t.wanted[m][1] |= static_cast<std::uint16_t>(1u << lane);
    }
  for (int k = 0; k < 8; ++k)
    for (int lane = 0; lane < 16; ++lane) {
      const int from = lane < 8 ? lane + k - 8 : lane;
      t.shuffle_short[k][lane] = static_cast<std::uint8_t>(from >= 0 ? from : 0x80);
    }
  for (int lane = 0; lane < 32; ++lane) {
    std::uint32_t q = 1;
    for (int k = 0; k < 6 + 31 - lane; ++k) q = q * 10 % 97;
    t.lane_powers[lane / 8][lane % 8] = static_cast<std::int16_t>(q);
  }
  std::uint32_t p = 1;
  for (auto& lane : t.powers)
    for (auto& power : lane) {
      power = static_cast<std::uint8_t>(p);
      p = p * 10 % 97;
    }
  return t;
}
alignas(16) constinit const Tables TABLES = make_tables();

template <typename T>
__attribute__((target("ssse3"))) inline __m128i load(const T& lane) noexcept {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.data()));
}

// Each byte's value (0-9, 10-35), 1 in each letter's lane, and the bit mask
// of bytes that are digits or upper-case letters; 0 for any other byte.
// Bytes from 0x80 up compare as negative: neither.
__attribute__((target("ssse3"))) inline int classify(__m128i x, __m128i& value, __m128i& letters) noexcept {
  const __m128i digit =
      _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
  const __m128i letter =
      _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('Z' + 1)));
  value = _mm_or_si128(_mm_and_si128(digit, _mm_sub_epi8(x, _mm_set1_epi8('0'))),
                       _mm_and_si128(letter, _mm_sub_epi8(x, _mm_set1_epi8('A' - 10))));
  letters = _mm_and_si128(letter, _mm_set1_epi8(1));
  return _mm_movemask_epi8(_mm_or_si128(digit, letter));
}

// The sum of every later lane, this one's included.
__attribute__((target("ssse3"))) inline __m128i suffix_sums(__m128i w) noexcept {
  w = _mm_add_epi8(w, _mm_srli_si128(w, 1));
  w = _mm_add_epi8(w, _mm_srli_si128(w, 2));
  w = _mm_add_epi8(w, _mm_srli_si128(w, 4));
  return _mm_add_epi8(w, _mm_srli_si128(w, 8));
}

// 10^k mod 97 for each lane's k below 32: two 16-entry look-ups (an index
// with its top bit set reads zero).
__attribute__((target("ssse3"))) inline __m128i small_powers(__m128i k) noexcept {
  const __m128i high = _mm_cmpgt_epi8(k, _mm_set1_epi8(15));
  return _mm_or_si128(_mm_shuffle_epi8(load(TABLES.powers[0]), _mm_or_si128(k, high)),
                      _mm_shuffle_epi8(load(TABLES.powers[1]), _mm_sub_epi8(k, _mm_set1_epi8(16))));
}

// The sum of value times 10^(place) over 16 lanes, in four 32-bit parts.
// A letter stands for two digits, so a lane's place is its place among
// digits alone (the 16-bit factors at lane_powers[half], [half + 1]) plus
// the count of letters after it (factor later); each product is below
// 35 * 96 * 96, so a pair of them fits 32 bits.
__attribute__((target("ssse3"))) inline __m128i weighted(__m128i value, __m128i later, int half) noexcept {
  const __m128i zero = _mm_setzero_si128();
  const __m128i factor = small_powers(later);
  const __m128i low = _mm_mullo_epi16(load(TABLES.lane_powers[half]), _mm_unpacklo_epi8(factor, zero));
  const __m128i high = _mm_mullo_epi16(load(TABLES.lane_powers[half + 1]), _mm_unpackhi_epi8(factor, zero));
  return _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(value, zero), low),
                       _mm_madd_epi16(_mm_unpackhi_epi8(value, zero), high));
}

__attribute__((target("ssse3"))) std::optional<std::uint32_t> iban_remainder_ssse3(std::string_view text) noexcept {
  const char* s = text.data();
  const std::size_t n = text.size();
  const std::size_t m = n - 4;
  // The last 16 bytes, and 16 from the BBAN's start where the text has them
  // (else any 16 inside it: the shuffle of a BBAN this short takes none).
  // A text shorter than 16 (Norway's 15) is put together from two words
  // inside it, never read beyond its ends.
  __m128i last, first;
  if (n >= 16) {
    last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
    first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + (n >= 20 ? 4 : n - 16)));
  } else {
    const auto word = [](const char* p) { return static_cast<long long>(detail::load8(p)); };
    last = _mm_shuffle_epi8(_mm_set_epi64x(word(s + n - 8), word(s)), load(TABLES.shuffle_short[n - 8]));
    first = last;
  }
  const __m128i x1 = _mm_and_si128(last, load(TABLES.keep_last[m]));
  const __m128i x0 = _mm_shuffle_epi8(first, load(TABLES.shuffle_first[m]));
  __m128i v0, l0, v1, l1;
  const int found0 = classify(x0, v0, l0), found1 = classify(x1, v1, l1);
  const int want0 = TABLES.wanted[m][0], want1 = TABLES.wanted[m][1];
  if (((found0 & want0) ^ want0 | (found1 & want1) ^ want1) != 0) return std::nullopt;
  // One way for digits and letters alike, with no branch on which: the
  // letters after each lane, in the lane's own half and in the last.
  const __m128i total1 = suffix_sums(l1);
  const __m128i later1 = _mm_sub_epi8(total1, l1);
  const __m128i later0 = _mm_add_epi8(_mm_sub_epi8(suffix_sums(l0), l0), _mm_shuffle_epi8(total1, _mm_setzero_si128()));
  __m128i sum = _mm_add_epi32(weighted(v0, later0, 0), weighted(v1, later1, 2));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
  const auto bban = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum));
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])); };
  const std::uint32_t head = (byte(0) - 55) * 10000 + (byte(1) - 55) * 100 + (byte(2) - '0') * 10 + (byte(3) - '0');
  return detail::reduce(bban + head);
}

}  // namespace

bool vector_pass_available() noexcept { return text::processor::has_ssse3(); }

std::optional<std::uint32_t> iban_remainder(std::string_view text) noexcept {
  if (vector_pass_available()) return iban_remainder_ssse3(text);
  return iban_remainder_scalar(text);
}

#else

bool vector_pass_available() noexcept { return false; }

std::optional<std::uint32_t> iban_remainder(std::string_view text) noexcept { return iban_remainder_scalar(text); }

#endif

}  // namespace norvalt::algorithms::mod97::vector

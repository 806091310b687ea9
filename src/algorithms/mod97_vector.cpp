// The one file of the core that speaks to the processor: a vector pass for
// the MOD 97-10 check of an IBAN, chosen at run time, with the scalar fold
// for every other machine and compiler.

#include "algorithms/mod97_vector.h"

#include <array>
#include <cstddef>

#include "algorithms/mod97.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define NORVALT_MOD97_SSSE3 1
#include <immintrin.h>
#endif

namespace norvalt::algorithms::mod97::vector {

std::optional<std::uint32_t> iban_remainder_scalar(std::string_view text) noexcept {
  return checked_rotated_remainder(text, 4);
}

#ifdef NORVALT_MOD97_SSSE3
namespace {

using Lane = std::array<std::uint8_t, 16>;

// Per BBAN length m (up to 30): which bytes of the last 16 of the text
// belong to the BBAN (the others are the first four, cleared), and where
// the BBAN's first bytes (a load at its start) go in the lane before: the
// BBAN right-aligned over 32 lanes, zeros before it.
struct Tables {
  std::array<Lane, 31> keep_last{};
  std::array<Lane, 31> shuffle_first{};
  // 10^(16h + k) mod 97 at [h][k]: places up to 6 + 2 * 29.
  std::array<Lane, 5> powers{};
  // The power of ten of each of the 32 lanes when every byte is a digit:
  // lane 31 is the BBAN's last, followed by the six digits of the four
  // moved bytes.
  std::array<Lane, 2> digit_powers{};
};

consteval Tables make_tables() {
  Tables t;
  for (int m = 0; m <= 30; ++m)
    for (int lane = 0; lane < 16; ++lane) {
      t.keep_last[m][lane] = lane >= 16 - m ? 0xFF : 0;
      const int from = m - 32 + lane;
      t.shuffle_first[m][lane] = static_cast<std::uint8_t>(from >= 0 ? from : 0x80);
    }
  for (int lane = 0; lane < 32; ++lane) {
    std::uint32_t q = 1;
    for (int k = 0; k < 6 + 31 - lane; ++k) q = q * 10 % 97;
    t.digit_powers[lane / 16][lane % 16] = static_cast<std::uint8_t>(q);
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

__attribute__((target("ssse3"))) inline __m128i load(const Lane& lane) noexcept {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.data()));
}

// Each byte's value (0-9, 10-35) and its number of decimal digits (1, 2),
// both 0 for any other byte; answers the bit mask of bytes that are digits
// or upper-case letters. Bytes from 0x80 up compare as negative: neither.
struct Classes {
  int found;    // bytes that are digits or upper-case letters
  int letters;  // of those, the letters
};

__attribute__((target("ssse3"))) inline Classes classify(__m128i x, __m128i& value, __m128i& width) noexcept {
  const __m128i digit =
      _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
  const __m128i letter =
      _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('Z' + 1)));
  value = _mm_or_si128(_mm_and_si128(digit, _mm_sub_epi8(x, _mm_set1_epi8('0'))),
                       _mm_and_si128(letter, _mm_sub_epi8(x, _mm_set1_epi8('A' - 10))));
  width = _mm_or_si128(_mm_and_si128(digit, _mm_set1_epi8(1)), _mm_and_si128(letter, _mm_set1_epi8(2)));
  return {_mm_movemask_epi8(_mm_or_si128(digit, letter)), _mm_movemask_epi8(letter)};
}

// The digits of every later lane, this one's included.
__attribute__((target("ssse3"))) inline __m128i suffix_sums(__m128i w) noexcept {
  w = _mm_add_epi8(w, _mm_srli_si128(w, 1));
  w = _mm_add_epi8(w, _mm_srli_si128(w, 2));
  w = _mm_add_epi8(w, _mm_srli_si128(w, 4));
  return _mm_add_epi8(w, _mm_srli_si128(w, 8));
}

// 10^place mod 97 for places below 80, a 16-entry look-up per block of 16.
__attribute__((target("ssse3"))) inline __m128i powers_of_ten(__m128i place) noexcept {
  const __m128i block = _mm_and_si128(_mm_srli_epi16(place, 4), _mm_set1_epi8(0x0F));
  __m128i power = _mm_setzero_si128();
  for (int h = 0; h < 5; ++h)
    power = _mm_or_si128(power, _mm_and_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(h))),
                                              _mm_shuffle_epi8(load(TABLES.powers[h]), place)));
  return power;
}

// The sum of value times power over the lanes, in four 32-bit parts (each
// product below 35 * 97, so a pair fits 16 bits).
__attribute__((target("ssse3"))) inline __m128i weighted(__m128i value, __m128i power) noexcept {
  return _mm_madd_epi16(_mm_maddubs_epi16(value, power), _mm_set1_epi16(1));
}

__attribute__((target("ssse3"))) std::optional<std::uint32_t> iban_remainder_ssse3(std::string_view text) noexcept {
  const char* s = text.data();
  const std::size_t n = text.size();
  const std::size_t m = n - 4;
  // The last 16 bytes, and 16 from the BBAN's start where the text has them
  // (else any 16 inside it: the shuffle of a BBAN this short takes none).
  const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + (n >= 20 ? 4 : n - 16)));
  const __m128i x1 = _mm_and_si128(last, load(TABLES.keep_last[m]));
  const __m128i x0 = _mm_shuffle_epi8(first, load(TABLES.shuffle_first[m]));
  __m128i v0, w0, v1, w1;
  const Classes c0 = classify(x0, v0, w0), c1 = classify(x1, v1, w1);
  const int want1 = m >= 16 ? 0xFFFF : (0xFFFF << (16 - m)) & 0xFFFF;
  const int want0 = m > 16 ? (0xFFFF << (32 - m)) & 0xFFFF : 0;
  if ((c0.found & want0) != want0 || (c1.found & want1) != want1) return std::nullopt;
  __m128i sum;
  if ((c0.letters | c1.letters) == 0) {
    // Digits alone (most BBANs): each lane's place is fixed.
    sum = _mm_add_epi32(weighted(v0, load(TABLES.digit_powers[0])), weighted(v1, load(TABLES.digit_powers[1])));
  } else {
    // Places counted from the end of the rotated text: the four moved bytes
    // (two letters, two digits) are its last six digits.
    const __m128i total1 = suffix_sums(w1);
    const __m128i place1 = _mm_add_epi8(_mm_sub_epi8(total1, w1), _mm_set1_epi8(6));
    const __m128i after0 = _mm_add_epi8(_mm_shuffle_epi8(total1, _mm_setzero_si128()), _mm_set1_epi8(6));
    const __m128i place0 = _mm_add_epi8(_mm_sub_epi8(suffix_sums(w0), w0), after0);
    sum = _mm_add_epi32(weighted(v0, powers_of_ten(place0)), weighted(v1, powers_of_ten(place1)));
  }
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
  const auto bban = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum));
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])); };
  const std::uint32_t head = (byte(0) - 55) * 10000 + (byte(1) - 55) * 100 + (byte(2) - '0') * 10 + (byte(3) - '0');
  return detail::reduce(bban + head);
}

}  // namespace

bool vector_pass_available() noexcept {
  static const bool available = __builtin_cpu_supports("ssse3");
  return available;
}

std::optional<std::uint32_t> iban_remainder(std::string_view text) noexcept {
  if (vector_pass_available()) return iban_remainder_ssse3(text);
  return iban_remainder_scalar(text);
}

#else

bool vector_pass_available() noexcept { return false; }

std::optional<std::uint32_t> iban_remainder(std::string_view text) noexcept { return iban_remainder_scalar(text); }

#endif

}  // namespace norvalt::algorithms::mod97::vector

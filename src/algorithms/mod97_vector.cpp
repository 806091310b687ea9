// Vector passes for the MOD 97-10 check of an IBAN with SSSE3 and AVX2,
// where text/processor.h finds them, and the scalar fold for every other
// machine and compiler.

#include "algorithms/mod97_vector.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "algorithms/mod97.h"
#include "text/processor.h"

#ifdef NORVALT_X86_VECTORS
#include <immintrin.h>
#endif

namespace norvalt::algorithms::mod97::vector {

std::uint32_t iban_sum_scalar(std::string_view text) noexcept {
  if (!text::is_digit(text[2]) || !text::is_digit(text[3])) return NOT_ALNUM;
  return checked_rotated_remainder(text, 4).value_or(NOT_ALNUM);
}

#ifdef NORVALT_X86_VECTORS
namespace {

using Words = std::array<std::int16_t, 8>;
using Wide = std::array<std::uint8_t, 32>;

// The text read as 32 lanes: the BBAN right-aligned to end at lane 29, the
// two check digits in lanes 30 and 31, '0' (a digit adding nothing) before
// the BBAN. So the check digits take the same weights as the rest: the
// country's four digits between them and the BBAN are one factor of the
// BBAN's lanes, its letters one scalar term.
struct Tables {
  // Per text length n: where the lanes come from (the first half a
  // shuffle of a load at the BBAN's start, the last one of the last 16
  // bytes; below 16 bytes, both of the text's first and last words), and
  // the '0' of the lanes before the BBAN.
  std::array<Wide, MAX_LENGTH + 1> shuffle{}, fill{};
  // The check digits' two lanes.
  Wide check_digit_lanes{};
  // 10^k mod 97 for k below 16 and from 16 to 31, in both halves.
  Wide powers_low{}, powers_high{};
  // The base of a lane's index into those two, to which its letters after
  // it are added: even lanes take one power more, as the first of a pair
  // multiplied together.
  Wide index_low{}, index_high{};
  // The constants of the byte classes: '0', 9, 'A', 25 and the gap
  // between '9' and 'A', read as memory operands.
  Wide zero_digit{}, nine{}, letter_offset{}, last_letter{}, letter_gap{};
  // 10^k mod 97 of each pair of lanes (its second lane's place among digits
  // alone, the country's four digits counted), as 16-bit words.
  std::array<Words, 2> pair_powers{};
  // The lanes where a letter may stand: not the check digits'.
  std::array<std::uint8_t, 32> letters_allowed{};
};

consteval Tables make_tables() {
  Tables t;
  for (int n = static_cast<int>(MIN_LENGTH); n <= static_cast<int>(MAX_LENGTH); ++n) {
    const int m = n - 4;
    // The byte of the loaded register that holds text position pos.
    const auto first_byte = [&](int pos) { return n >= 16 ? pos - (n >= 20 ? 4 : n - 16) : pos; };
    const auto last_byte = [&](int pos) { return n >= 16 ? pos - (n - 16) : pos < 8 ? pos : 8 + pos - (n - 8); };
    for (int lane = 0; lane < 32; ++lane) {
      const int bban = lane - (30 - m);  // the BBAN's character in this lane, if any
      if (lane >= 30 || bban < 0) {
        t.shuffle[n][lane] = 0x80;
        t.fill[n][lane] = lane >= 30 ? 0 : '0';
      } else {
        t.shuffle[n][lane] = static_cast<std::uint8_t>(lane < 16 ? first_byte(4 + bban) : last_byte(4 + bban));
      }
    }
  }
  std::uint32_t p = 1;
  for (int k = 0; k < 32; ++k) {
    (k < 16 ? t.powers_low : t.powers_high)[k % 16] = static_cast<std::uint8_t>(p);
    (k < 16 ? t.powers_low : t.powers_high)[k % 16 + 16] = static_cast<std::uint8_t>(p);
    p = p * 10 % 97;
  }
  for (int lane = 0; lane < 32; ++lane) {
    const int parity = lane % 2 == 0 ? 1 : 0;
    t.index_low[lane] = static_cast<std::uint8_t>(0x70 + parity);
    t.index_high[lane] = static_cast<std::uint8_t>(0xF0 + parity);
    t.letters_allowed[lane] = lane >= 30 ? 0 : 0xFF;
    t.zero_digit[lane] = '0';
    t.nine[lane] = 9;
    t.letter_offset[lane] = 'A';
    t.check_digit_lanes[lane] = lane >= 30 ? 0xFF : 0;
    t.last_letter[lane] = 25;
    t.letter_gap[lane] = 'A' - '0' - 10;
  }
  for (int pair = 0; pair < 16; ++pair) {
    std::uint32_t q = 1;
    const int place = pair == 15 ? 0 : 34 - 2 * pair;
    for (int k = 0; k < place; ++k) q = q * 10 % 97;
    t.pair_powers[pair / 8][pair % 8] = static_cast<std::int16_t>(q);
  }
  return t;
}
alignas(16) constinit const Tables TABLES = make_tables();
static_assert(sizeof TABLES.pair_powers == 32, "the pairs' factors, read as one 32-byte lane");

template <typename T>
__attribute__((target("ssse3"))) inline __m128i load(const T& lane) noexcept {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.data()));
}

// Each byte's value (0-9, 10-35) and the lanes of letters (all bits set);
// the answer is the lanes of digits. Bytes that are neither have no bit in either.
__attribute__((target("ssse3"))) inline __m128i classify(__m128i x, __m128i& value, __m128i& letters) noexcept {
  const __m128i v = _mm_sub_epi8(x, _mm_set1_epi8('0'));
  const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(9)), v);
  const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8('A'));
  letters = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(25)), t);
  value = _mm_sub_epi8(v, _mm_and_si128(letters, _mm_set1_epi8('A' - '0' - 10)));
  return digits;
}

// The sum of every later lane, this one's included.
__attribute__((target("ssse3"))) inline __m128i suffix_sums(__m128i w) noexcept {
  w = _mm_add_epi8(w, _mm_srli_si128(w, 1));
  w = _mm_add_epi8(w, _mm_srli_si128(w, 2));
  w = _mm_add_epi8(w, _mm_srli_si128(w, 4));
  return _mm_add_epi8(w, _mm_srli_si128(w, 8));
}

// Each lane's weight, 10^k mod 97, from its letters after it (as a count
// below zero): two 16-entry look-ups, an index with its top bit set reads zero.
__attribute__((target("ssse3"))) inline __m128i weights(__m128i minus_later) noexcept {
  return _mm_or_si128(_mm_shuffle_epi8(load(TABLES.powers_low), _mm_sub_epi8(load(TABLES.index_low), minus_later)),
                      _mm_shuffle_epi8(load(TABLES.powers_high), _mm_sub_epi8(load(TABLES.index_high), minus_later)));
}

// The text's 32 lanes, in two halves.
struct Halves {
  __m128i first, last;
};

__attribute__((target("ssse3"))) inline Halves read_lanes(std::string_view text) noexcept {
  const char* s = text.data();
  const std::size_t n = text.size();
  // The last 16 bytes, and 16 from the BBAN's start where the text has 20
  // (else any 16 inside it: the shuffle of a BBAN this short takes none of
  // them). A text shorter than 16 (Norway's 15) is its first and last
  // words, never read beyond its ends.
  __m128i first, last;
  if (n >= 16) {
    last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
    first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + (n >= 20 ? 4 : n - 16)));
  } else {
    const auto word = [](const char* p) { return static_cast<long long>(detail::load8(p)); };
    last = first = _mm_set_epi64x(word(s + n - 8), word(s));
  }
  std::uint16_t check_digits;
  std::memcpy(&check_digits, s + 2, sizeof check_digits);
  const auto half = [&](const Wide& lanes, std::size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes.data() + at));
  };
  return {_mm_or_si128(_mm_shuffle_epi8(first, half(TABLES.shuffle[n], 0)), half(TABLES.fill[n], 0)),
          _mm_insert_epi16(_mm_or_si128(_mm_shuffle_epi8(last, half(TABLES.shuffle[n], 16)), half(TABLES.fill[n], 16)),
                           check_digits, 7)};
}

// The country's four digits, the BBAN's sum added: below 10.4 million.
inline std::uint32_t with_country(std::string_view text, std::uint32_t bban) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])); };
  return bban + (byte(0) - 55) * 10000 + (byte(1) - 55) * 100;
}

// A letter stands for two digits, so a lane's place is its place among digits
// alone (the pair's factor) plus the letters after it (its weight). A pair's
// two products are below 2 * 35 * 96, times a factor below 97: 32 bits hold
// the sum of two pairs, and the whole text.
__attribute__((target("ssse3"))) std::uint32_t iban_sum_ssse3(std::string_view text) noexcept {
  const Halves x = read_lanes(text);
  __m128i v0, l0, v1, l1;
  const __m128i d0 = classify(x.first, v0, l0), d1 = classify(x.last, v1, l1);
  const __m128i allowed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(TABLES.letters_allowed.data() + 16));
  const __m128i ok = _mm_and_si128(_mm_or_si128(d0, l0), _mm_or_si128(d1, _mm_and_si128(l1, allowed)));
  if (_mm_movemask_epi8(ok) != 0xFFFF) return NOT_ALNUM;
  // The letters after each lane, counted below zero (a letter's lanes are
  // all ones), each half on its own; the first half's then add all of the
  // last's, so that neither sum waits for the other.
  const __m128i total1 = suffix_sums(l1);
  const __m128i later1 = _mm_sub_epi8(total1, l1);
  const __m128i later0 =
      _mm_add_epi8(suffix_sums(_mm_srli_si128(l0, 1)), _mm_shuffle_epi8(total1, _mm_setzero_si128()));
  const __m128i pairs0 = _mm_maddubs_epi16(v0, weights(later0));
  const __m128i pairs1 = _mm_maddubs_epi16(v1, weights(later1));
  __m128i sum = _mm_add_epi32(_mm_madd_epi16(pairs0, load(TABLES.pair_powers[0])),
                              _mm_madd_epi16(pairs1, load(TABLES.pair_powers[1])));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
  return with_country(text, static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum)));
}

// The tables through a pointer the compiler does not follow, so that each
// constant is one memory operand: GCC builds a constant it knows from an
// immediate and a broadcast, three instructions and a shuffle each.
inline const Tables& opaque_tables() noexcept {
  const Tables* tables = &TABLES;
  asm("" : "+r"(tables));
  return *tables;
}

template <typename T>
__attribute__((target("avx2"))) inline __m256i load_wide(const T& lanes) noexcept {
  static_assert(sizeof lanes == 32);
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes.data()));
}

// The 32 lanes in one register: both loads in one, one shuffle, the check
// digits broadcast and masked into their lanes.
__attribute__((target("avx2"))) inline __m256i read_wide(std::string_view text, const Tables& c) noexcept {
  const char* s = text.data();
  const std::size_t n = text.size();
  const auto at = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  __m256i x;
  if (n >= 16) {
    x = _mm256_inserti128_si256(_mm256_castsi128_si256(at(s + (n >= 20 ? 4 : n - 16))), at(s + n - 16), 1);
  } else {
    const auto word = [](const char* p) { return static_cast<long long>(detail::load8(p)); };
    const __m128i words = _mm_set_epi64x(word(s + n - 8), word(s));
    x = _mm256_inserti128_si256(_mm256_castsi128_si256(words), words, 1);
  }
  std::uint16_t check_digits;
  std::memcpy(&check_digits, s + 2, sizeof check_digits);
  const __m256i placed =
      _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(check_digits)), load_wide(c.check_digit_lanes));
  return _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(x, load_wide(c.shuffle[n])), load_wide(c.fill[n])),
                         placed);
}

// The same with AVX2: the 32 lanes in one register, each step once.
__attribute__((target("avx2"))) std::uint32_t iban_sum_avx2(std::string_view text) noexcept {
  const Tables& c = opaque_tables();
  const __m256i x = read_wide(text, c);
  const __m256i v = _mm256_sub_epi8(x, load_wide(c.zero_digit));
  const __m256i digits = _mm256_cmpeq_epi8(_mm256_min_epu8(v, load_wide(c.nine)), v);
  const __m256i t = _mm256_sub_epi8(x, load_wide(c.letter_offset));
  const __m256i letters = _mm256_cmpeq_epi8(_mm256_min_epu8(t, load_wide(c.last_letter)), t);
  const __m256i value = _mm256_sub_epi8(v, _mm256_and_si256(letters, load_wide(c.letter_gap)));
  if (_mm256_movemask_epi8(_mm256_or_si256(digits, _mm256_and_si256(letters, load_wide(c.letters_allowed)))) != -1)
    return NOT_ALNUM;
  // The letters after each lane below zero, in each half (the shifts stay
  // within it), then the last half's total added to every lane of the first.
  __m256i sums = letters;
  sums = _mm256_add_epi8(sums, _mm256_srli_si256(sums, 1));
  sums = _mm256_add_epi8(sums, _mm256_srli_si256(sums, 2));
  sums = _mm256_add_epi8(sums, _mm256_srli_si256(sums, 4));
  sums = _mm256_add_epi8(sums, _mm256_srli_si256(sums, 8));
  const __m256i carried = _mm256_shuffle_epi8(_mm256_permute2x128_si256(sums, sums, 0x81), _mm256_setzero_si256());
  const __m256i later = _mm256_add_epi8(_mm256_sub_epi8(sums, letters), carried);
  const __m256i weight =
      _mm256_or_si256(_mm256_shuffle_epi8(load_wide(c.powers_low), _mm256_sub_epi8(load_wide(c.index_low), later)),
                      _mm256_shuffle_epi8(load_wide(c.powers_high), _mm256_sub_epi8(load_wide(c.index_high), later)));
  const __m256i products = _mm256_madd_epi16(_mm256_maddubs_epi16(value, weight), load_wide(c.pair_powers));
  __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(products), _mm256_extracti128_si256(products, 1));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
  return with_country(text, static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum)));
}

// The pass this processor takes, decided at the first call: later calls
// go straight to it. Either pass is right, so threads racing on the first
// call need no more than an atomic store.
using Kernel = std::uint32_t (*)(std::string_view) noexcept;
std::uint32_t choose(std::string_view text) noexcept;
constinit std::atomic<Kernel> PASS{&choose};

std::uint32_t choose(std::string_view text) noexcept {
  const Kernel pass = text::processor::best<Kernel>(&iban_sum_scalar, &iban_sum_ssse3, &iban_sum_avx2);
  PASS.store(pass, std::memory_order_relaxed);
  return pass(text);
}

}  // namespace

bool vector_pass_available() noexcept { return text::processor::has_ssse3(); }

std::uint32_t iban_sum_by(Pass pass, std::string_view text) noexcept {
  return text::processor::by_pass<Kernel>(pass, &iban_sum_scalar, &iban_sum_ssse3, &iban_sum_avx2)(text);
}

std::uint32_t iban_sum(std::string_view text) noexcept { return PASS.load(std::memory_order_relaxed)(text); }

#else

bool vector_pass_available() noexcept { return false; }

std::uint32_t iban_sum(std::string_view text) noexcept { return iban_sum_scalar(text); }

std::uint32_t iban_sum_by(Pass, std::string_view text) noexcept { return iban_sum_scalar(text); }

#endif

}  // namespace norvalt::algorithms::mod97::vector

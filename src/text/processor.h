#pragma once

// What the processor offers the vector passes, asked in one place. A file
// with SSSE3 code builds it only under NORVALT_X86_VECTORS (GCC or Clang on
// x86, no -march flag: each such function carries its own target) and calls
// it only where has_ssse3(); every other machine and compiler takes the
// scalar pass, which is the reference.

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define NORVALT_X86_VECTORS 1
#endif

#include <cstdint>

namespace norvalt::text::processor {

// Whether this processor runs SSSE3 (x86 since 2006), asked once.
bool has_ssse3() noexcept;

// Whether it runs AVX2 (x86 since 2013; the system saving its registers), asked once.
bool has_avx2() noexcept;

// The passes a vector check may take, by name: the fuzz targets hold every
// one this processor runs to the scalar one, and a pass it cannot run
// answers as the scalar one.
enum class Pass : std::uint8_t { Scalar, Ssse3, Avx2 };
inline constexpr Pass PASSES[] = {Pass::Scalar, Pass::Ssse3, Pass::Avx2};

// Whether this processor runs the pass (the scalar one everywhere).
bool runs(Pass pass) noexcept;

// Of one step's three ways, the fastest this processor runs.
template <typename Way>
Way best(Way scalar, Way ssse3, Way avx2) noexcept {
  return has_avx2() ? avx2 : has_ssse3() ? ssse3 : scalar;
}

// The way of pass, or the scalar one where this processor does not run it.
template <typename Way>
Way by_pass(Pass pass, Way scalar, Way ssse3, Way avx2) noexcept {
  if (!runs(pass)) return scalar;
  return pass == Pass::Avx2 ? avx2 : pass == Pass::Ssse3 ? ssse3 : scalar;
}

}  // namespace norvalt::text::processor

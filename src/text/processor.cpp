// The one file of the core that asks the processor what it runs.

#include "text/processor.h"

namespace norvalt::text::processor {

#ifdef NORVALT_X86_VECTORS
bool has_ssse3() noexcept {
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  return ssse3;
}
bool has_avx2() noexcept {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}
#else
bool has_ssse3() noexcept { return false; }
bool has_avx2() noexcept { return false; }
#endif

bool runs(Pass pass) noexcept {
  switch (pass) {
    case Pass::Ssse3: return has_ssse3();
    case Pass::Avx2: return has_avx2();
    case Pass::Scalar: break;
  }
  return true;
}

}  // namespace norvalt::text::processor

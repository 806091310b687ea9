// With libstdc++ linked into the module (NORVALT_STATIC_CXX_RUNTIME), a
// libstdc++.a built on glibc 2.32 or later reads glibc's flag
// __libc_single_threaded, which older C libraries lack, so the module would
// not load there. This copy of the module's own answers "not single-threaded":
// the runtime then always takes its atomic paths, which are right whatever the
// process does. A runtime built on an older glibc never reads it.
#include <cstddef>  // for __GLIBC__

#if defined(NORVALT_STATIC_CXX_RUNTIME) && defined(__GLIBC__) && defined(__GNUC__)
extern "C" {
__attribute__((visibility("hidden"))) char __libc_single_threaded = 0;
}
#endif

// Worker threads and usable cores, the one file of the bulk functions that
// speaks to the operating system. Three ways to start a thread:
//  - POSIX threads on Linux and macOS: on glibc pinned to the oldest symbol
//    versions, as libstdc++'s std::thread would tie the module to a newer C++
//    runtime than manylinux2014 has; a small explicit stack.
//  - std::thread elsewhere (Windows, and any system not named here), which
//    NORVALT_PORTABLE_PLATFORM also selects on Linux so that CI tests it.
// and one way to count the cores: the process's affinity where the system
// has one (Linux, Windows), the active processors on macOS, else
// std::thread::hardware_concurrency.

#include "python/bulk_platform.h"

#include "python/bulk_compute.h"

#if defined(NORVALT_PORTABLE_PLATFORM)
#define NORVALT_THREADS_STD 1
#elif defined(__linux__)
#define NORVALT_THREADS_POSIX 1
#define NORVALT_CORES_LINUX 1
#elif defined(__APPLE__)
#define NORVALT_THREADS_POSIX 1
#define NORVALT_CORES_APPLE 1
#elif defined(_WIN32)
#define NORVALT_THREADS_STD 1
#define NORVALT_CORES_WINDOWS 1
#else
#define NORVALT_THREADS_STD 1
#endif

#if defined(__unix__) || defined(__APPLE__)
#define NORVALT_MMAP 1
#include <sys/mman.h>
#endif

#if defined(NORVALT_THREADS_POSIX)
#include <pthread.h>
// The oldest versions of the thread functions, which every glibc since 2.2.5
// has: linked against a newer one, they would be its 2.34 versions.
#if defined(__x86_64__) && defined(__GLIBC__) && defined(__GNUC__)
__asm__(".symver pthread_create,pthread_create@GLIBC_2.2.5");
__asm__(".symver pthread_join,pthread_join@GLIBC_2.2.5");
__asm__(".symver pthread_attr_setstacksize,pthread_attr_setstacksize@GLIBC_2.2.5");
#endif
#else
#include <thread>
#endif

#if defined(NORVALT_CORES_LINUX)
#include <sched.h>
#include <unistd.h>
#elif defined(NORVALT_CORES_APPLE)
#include <sys/sysctl.h>
#include <sys/types.h>
#elif defined(NORVALT_CORES_WINDOWS)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <bit>
#endif

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

// libstdc++ (known once one of its headers is in) declares the ABI's look-up.
#if defined(__GLIBCXX__)
#include <cxxabi.h>
#define NORVALT_HAS_CXXABI 1
#else
#define NORVALT_HAS_CXXABI 0
#endif

namespace norvalt::python::bulk {
namespace {

// Memory a worker may take while it sets itself up (its stack, the
// allocator's per-thread arena, which glibc reserves 128 MiB of address
// space for before trimming it to 64, and the C++ runtime's per-thread
// exception state), and what must be left besides for it to set up safely.
constexpr std::size_t WORKER_SETUP = std::size_t{136} << 20;
#if defined(NORVALT_THREADS_POSIX)
constexpr std::size_t START_HEADROOM = std::size_t{8} << 20;  // past the 1 MiB stack asked for
#else
// The system picks a std::thread's stack (glibc: the stack limit, often 8 MiB).
constexpr std::size_t START_HEADROOM = std::size_t{24} << 20;
#endif

// True when this many bytes of address space could be had now. Reserved and
// given back at once, touching no page. Not through malloc where the system
// has a better way: glibc's may answer from memory it already holds, and it
// retunes its mmap threshold when a large block is freed.
bool has_room(std::size_t bytes) noexcept {
#if defined(NORVALT_MMAP)
  void* probe = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANON, -1, 0);
  if (probe == MAP_FAILED) return false;
  munmap(probe, bytes);
  return true;
#elif defined(NORVALT_CORES_WINDOWS)
  void* probe = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
  if (probe == nullptr) return false;
  VirtualFree(probe, 0, MEM_RELEASE);
  return true;
#else
  void* probe = std::malloc(bytes);
  std::free(probe);
  return probe != nullptr;
#endif
}

// A thread's C++ exception state is allocated the first time the runtime
// looks it up (libstdc++: thread-local data of a library loaded late, which
// glibc allocates on first use and aborts the process where it cannot:
// "cannot allocate memory for thread-local data"). Looked up at a worker's
// start, while memory is known to be there, a later failure of the work is
// an exception the work catches, never an abort. (Not by a throw: ASan,
// preloaded into an interpreter, cannot intercept a runtime loaded after it.)
// The answer is kept: the runtime declares the function const, so a dropped
// answer would drop the call. libstdc++'s own look-up there
// (std::uncaught_exceptions would tie the module to GLIBCXX_3.4.22, newer
// than manylinux2014's runtime).
void warm_up() noexcept {
#if NORVALT_HAS_CXXABI
  void* volatile state = abi::__cxa_get_globals();
#else
  volatile int state = std::uncaught_exceptions();
#endif
  static_cast<void>(state);
}

struct Shared {
  SlotWork work;
  void* context;
  int count;
  std::atomic<int> next{1};  // slot 0 is the calling thread's
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};

  void run(int first) noexcept {
    for (int slot = first; slot >= 0 && slot < count; slot = next.fetch_add(1, std::memory_order_relaxed))
      work(context, slot);
  }
  // A worker: set up, then wait until every worker has, so that no work
  // uses the memory a sibling still needs to start.
  void work_as_worker() noexcept {
    warm_up();
    ready.fetch_add(1, std::memory_order_release);
    while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
    run(next.fetch_add(1, std::memory_order_relaxed));
  }
};

#if defined(NORVALT_THREADS_POSIX)

// Enough for the deepest validator by far, and a small part of the 8 MiB
// that is glibc's default: many workers then fit where memory is short.
constexpr std::size_t WORKER_STACK = std::size_t{1} << 20;

using Worker = pthread_t;

void* worker_main(void* shared) {
  static_cast<Shared*>(shared)->work_as_worker();
  return nullptr;
}

bool start(Worker& worker, Shared& shared) noexcept {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, WORKER_STACK);  // the default where refused
  const bool started = pthread_create(&worker, &attributes, &worker_main, &shared) == 0;
  pthread_attr_destroy(&attributes);
  return started;
}

void join(Worker& worker) noexcept { pthread_join(worker, nullptr); }

#else

using Worker = std::thread;

bool start(Worker& worker, Shared& shared) noexcept {
  try {
    worker = std::thread([&shared] { shared.work_as_worker(); });
    return true;
  } catch (...) {
    return false;  // std::system_error: no thread could be had
  }
}

void join(Worker& worker) noexcept {
  try {
    worker.join();
  } catch (...) {}
}

#endif

}  // namespace

int usable_cores() noexcept {
  int cores = 0;
#if defined(NORVALT_CORES_LINUX)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
  if (cores <= 0) cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
#else
#if defined(NORVALT_CORES_APPLE)
  // macOS has no affinity to read: every active processor may be used.
  int active = 0;
  std::size_t size = sizeof active;
  if (sysctlbyname("hw.activecpu", &active, &size, nullptr, 0) == 0) cores = active;
#elif defined(NORVALT_CORES_WINDOWS)
  // The affinity mask names one processor group: trust it when it restricts
  // the process, else count the active processors of every group.
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0 && process != system)
    cores = std::popcount(static_cast<std::uintptr_t>(process));
  else
    cores = static_cast<int>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
#endif
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
#endif
  return std::max(cores, 1);
}

void prefer_large_pages(void* buffer, std::size_t bytes) noexcept {
#if defined(NORVALT_MMAP) && defined(MADV_HUGEPAGE)
  // Whole pages inside the buffer only: the advice is given by the page.
  constexpr std::uintptr_t PAGE = 4096;
  const auto first = (reinterpret_cast<std::uintptr_t>(buffer) + PAGE - 1) & ~(PAGE - 1);
  const auto last = (reinterpret_cast<std::uintptr_t>(buffer) + bytes) & ~(PAGE - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  static_cast<void>(buffer);
  static_cast<void>(bytes);
#endif
}

int default_threads() noexcept { return std::clamp(usable_cores(), 1, DEFAULT_THREADS_CAP); }

void run_slots(int count, SlotWork work, void* context, bool allocates) noexcept {
  // The calling thread's exception state too, before the work needs memory.
  warm_up();
  Shared shared;
  shared.work = work;
  shared.context = context;
  shared.count = count;
  // Never more workers than cores (a call may ask for 256 threads), but as
  // many as the default would use even where the cores are fewer.
  const int most = std::min(count - 1, std::max(usable_cores(), DEFAULT_THREADS_CAP) - 1);
  std::vector<Worker> workers;
  if (most > 0) {
    try {
      workers.reserve(static_cast<std::size_t>(most));
    } catch (...) {
      // No room to track workers: the calling thread does it all.
    }
  }
  const int wanted = static_cast<int>(std::min<std::size_t>(workers.capacity(), most > 0 ? most : 0));
  // Where all of them fit with room to spare (nearly always) they start at
  // once; else one at a time, each set up before the next is started and
  // only while the headroom is there, so no two compete for the last memory.
  const bool roomy = wanted > 0 && has_room(static_cast<std::size_t>(wanted) * WORKER_SETUP + START_HEADROOM);
  // Work that takes no memory may begin on each worker as soon as it is set
  // up, while the calling thread still starts its siblings: it is claimed
  // block by block, so none waits for the slowest to start.
  const bool eager = roomy && !allocates;
  if (eager) shared.go.store(true, std::memory_order_release);
  for (int i = 0; i < wanted; ++i) {
    if (!roomy && !has_room(START_HEADROOM)) break;
    workers.emplace_back();
    if (!start(workers.back(), shared)) {
      workers.pop_back();
      break;
    }
    if (!roomy)
      while (shared.ready.load(std::memory_order_acquire) < i + 1) std::this_thread::yield();
  }
  if (!eager) {
    const int started = static_cast<int>(workers.size());
    while (shared.ready.load(std::memory_order_acquire) < started) std::this_thread::yield();
    shared.go.store(true, std::memory_order_release);
  }
  shared.run(0);
  for (Worker& worker : workers) join(worker);
}

}  // namespace norvalt::python::bulk
